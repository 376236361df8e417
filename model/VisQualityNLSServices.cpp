#include "VisQualityNLSServices.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "ZULMsgCatalog.h"
#include "ZULNameIndex.h"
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

// The index beside each table: a registration or a lookup of an entry held is one step, where
// the ordered table's own search compares the keys' long common prefixes all the way down.
using Table = std::map<ZULUnicodeString, ZULUnicodeString>;  // the type of both tables
using Index = ZULNameIndex<Table::value_type>;

Index& ValueIndex() {
  static Index index;
  return index;
}

Index& TextIndex() {
  static Index index;
  return index;
}

// The entry of key in table, made (with an empty text) when it has none.
ZULUnicodeString& Entry(Table& table, Index& index, std::string_view key) {
  if (auto* held = index.Find(key)) return held->second;
  auto* made = &*table.try_emplace(ZULUnicodeString(key)).first;
  index.Add(made);
  return made->second;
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
  ZULUnicodeString text = ZULMsgCatalog::FindMessage("VisQualityTools", key.View(), value);
  if (recording && param == "TranspMode") {
    for (const FixedText& fixed : kRecordedTranspModeTexts) {
      if (value == fixed.value) text = fixed.text;
    }
  }
  Entry(_valueToNLSValueList, ValueIndex(), key.View()) = text;
  Entry(_NLSvalueToValueList, TextIndex(), Key(param, text).View()) = value;
}

const ZULUnicodeString& VisQualityNLSServices::GetParamNLSValue(const ZULUnicodeString& param,
                                                                const ZULUnicodeString& value) {
  return Entry(_valueToNLSValueList, ValueIndex(), Key(param, value).View());
}

const ZULUnicodeString& VisQualityNLSServices::GetParamValue(const ZULUnicodeString& param,
                                                             const ZULUnicodeString& nlsValue) {
  return Entry(_NLSvalueToValueList, TextIndex(), Key(param, nlsValue).View());
}
