#include "VisQualityNLSServices.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ZULMsgCatalog.h"
#include "ZULPositionIndex.h"
#include "ZULRecord.h"
#include "ZULString.h"

VisQualityNLSServices::Table VisQualityNLSServices::_valueToNLSValueList;
VisQualityNLSServices::Table VisQualityNLSServices::_NLSvalueToValueList;

namespace {

// Fixed English texts of the transparency modes, used while the recorder replays or captures,
// so that a recording gives the same texts in every language.
struct FixedText {
  const char* value;
  const char* text;
};
const FixedText kRecordedTranspModeTexts[] = {
    {"AlphaBlendingNoSort", "Alpha Blending Without Sort"},
    {"AlphaBlendingWithSort", "Alpha Blending"},
    {"WeightedAverage", "Weighted Average"},
    {"OrderIndependant", "Order Independent"},
    {"OrderIndependantWithColor", "Order Independent Colored"}};

// The key of text (a value or a display text) of param: param + "." + text, built in one piece
// without allocating for the usual lengths.
class Key {
 public:
  Key(const ZULUnicodeString& param, const ZULUnicodeString& text) {
    const std::size_t size = param.View().size() + 1 + text.View().size();
    char* key = _short;
    if (size > sizeof _short) {
      _long.resize(size);
      key = _long.data();
    }
    param.View().copy(key, param.View().size());
    key[param.View().size()] = '.';
    text.View().copy(key + param.View().size() + 1, text.View().size());
    _view = std::string_view(key, size);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  std::string_view View() const { return _view; }

 private:
  char _short[96];
  std::string _long;
  std::string_view _view;
};

// The entries of one direction of the translation, from key to mapped text, each found by the
// bytes of its key in one lookup. An entry stays where it was made, in pieces of a fixed number of
// entries, so the references that the lookups hand out stay valid; it costs its two texts and an
// index slot or two of four bytes: about half of an ordered table's node with its index.
class TextTable {
 public:
  using Entry = std::pair<ZULUnicodeString, ZULUnicodeString>;

  TextTable() = default;
  TextTable(const TextTable&) = delete;
  TextTable& operator=(const TextTable&) = delete;

  // The entry of key, or null.
  Entry* Find(std::string_view key) {
    const std::size_t held = _index.Find(key, Keys{*this});
    return held == ZULPositionIndex::kNone ? nullptr : &_At(held);
  }
  // A new entry of key with an empty text. REQUIRES: none of key is held.
  Entry& Make(const ZULUnicodeString& key) {
    if (_size % kPiece == 0) _pieces.push_back(std::make_unique<Entry[]>(kPiece));
    Entry& made = _At(_size++);
    made.first = key;
    _index.Add(_size - 1, Keys{*this});
    return made;
  }
  // The entry of key, made with an empty text when there is none.
  Entry& At(std::string_view key) {
    Entry* held = Find(key);
    return held ? *held : Make(ZULUnicodeString(key));
  }
  // The same for a key held as a host text already, whose bytes a new entry shares.
  Entry& At(const ZULUnicodeString& key) {
    Entry* held = Find(key.View());
    return held ? *held : Make(key);
  }

 private:
  static constexpr std::size_t kPiece = 64;

  // What the index asks for: the key at a position.
  struct Keys {
    const TextTable& table;
    std::string_view operator()(std::size_t i) const {
      return table._pieces[i / kPiece][i % kPiece].first.View();
    }
  };

  Entry& _At(std::size_t i) { return _pieces[i / kPiece][i % kPiece]; }

  std::vector<std::unique_ptr<Entry[]>> _pieces;
  std::size_t _size = 0;
  ZULPositionIndex _index;
};

// The entries of both directions. The class's two ordered tables keep their place in its layout
// and stay empty: these hold what they would.
TextTable& ValueToText() {
  static TextTable table;
  return table;
}

TextTable& TextToValue() {
  static TextTable table;
  return table;
}

bool IsRecording() {
  ZULRecord* recorder = ZULRecord::GetMain();
  return recorder && (recorder->IsReplay() || recorder->IsCapture());
}

}  // namespace

void VisQualityNLSServices::AddEnumParamValue(const ZULUnicodeString& param,
                                              const ZULUnicodeString& value) {
  static const bool recording = IsRecording();
  const Key key(param, value);
  TextTable::Entry* forward = ValueToText().Find(key.View());
  // The key as the catalog holds it, for a new entry: the entry shares the catalog's bytes.
  ZULUnicodeString heldKey;
  ZULUnicodeString text =
      forward ? ZULMsgCatalog::FindMessage("VisQualityTools", key.View(), value)
              : ZULMsgCatalog::FindMessage("VisQualityTools", key.View(), value, heldKey);
  if (recording && param == "TranspMode") {
    for (const FixedText& fixed : kRecordedTranspModeTexts) {
      if (value == fixed.value) text = fixed.text;
    }
  }
  if (!forward) {
    forward = &ValueToText().Make(heldKey.IsEmpty() ? ZULUnicodeString(key.View()) : heldKey);
  }
  forward->second = text;
  // Mostly the text is the value itself: the reverse key is the forward one.
  TextTable::Entry& reverse =
      text == value ? TextToValue().At(forward->first) : TextToValue().At(Key(param, text).View());
  reverse.second = value;
}

const ZULUnicodeString& VisQualityNLSServices::GetParamNLSValue(const ZULUnicodeString& param,
                                                                const ZULUnicodeString& value) {
  return ValueToText().At(Key(param, value).View()).second;
}

const ZULUnicodeString& VisQualityNLSServices::GetParamValue(const ZULUnicodeString& param,
                                                             const ZULUnicodeString& nlsValue) {
  return TextToValue().At(Key(param, nlsValue).View()).second;
}
