#include "VisQualityNLSServices.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "ZULMsgCatalog.h"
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

// The key of text (a value or a display text) of param: param + "." + text, built in one piece.
ZULUnicodeString Key(const ZULUnicodeString& param, const ZULUnicodeString& text) {
  char shortKey[64];
  const std::size_t size = param.View().size() + 1 + text.View().size();
  std::string longKey;
  char* key = shortKey;
  if (size > sizeof shortKey) {
    longKey.resize(size);
    key = longKey.data();
  }
  param.View().copy(key, param.View().size());
  key[param.View().size()] = '.';
  text.View().copy(key + param.View().size() + 1, text.View().size());
  return ZULUnicodeString(std::string_view(key, size));
}

bool IsRecording() {
  ZULRecord* recorder = ZULRecord::GetMain();
  return recorder && (recorder->IsReplay() || recorder->IsCapture());
}

}  // namespace

void VisQualityNLSServices::AddEnumParamValue(const ZULUnicodeString& param,
                                              const ZULUnicodeString& value) {
  static const bool recording = IsRecording();
  ZULUnicodeString key = Key(param, value);
  ZULUnicodeString text =
      ZULMsgCatalog::BuildMessage("VisQualityTools", key.ToStdString(), nullptr, 0, value, nullptr);
  if (recording && param == "TranspMode") {
    for (const FixedText& fixed : kRecordedTranspModeTexts) {
      if (value == fixed.value) text = fixed.text;
    }
  }
  ZULUnicodeString reverseKey = Key(param, text);
  _valueToNLSValueList.insert_or_assign(std::move(key), std::move(text));
  _NLSvalueToValueList.insert_or_assign(std::move(reverseKey), value);
}

const ZULUnicodeString& VisQualityNLSServices::GetParamNLSValue(const ZULUnicodeString& param,
                                                                const ZULUnicodeString& value) {
  return _valueToNLSValueList[Key(param, value)];
}

const ZULUnicodeString& VisQualityNLSServices::GetParamValue(const ZULUnicodeString& param,
                                                             const ZULUnicodeString& nlsValue) {
  return _NLSvalueToValueList[Key(param, nlsValue)];
}
