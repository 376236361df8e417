#include "VisQualityNLSServices.h"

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

bool IsRecording() {
  ZULRecord* recorder = ZULRecord::GetMain();
  return recorder && (recorder->IsReplay() || recorder->IsCapture());
}

}  // namespace

void VisQualityNLSServices::AddEnumParamValue(const ZULUnicodeString& param,
                                              const ZULUnicodeString& value) {
  static const bool recording = IsRecording();
  const ZULUnicodeString key = param + "." + value;
  ZULUnicodeString text = ZULMsgCatalog::BuildMessage("VisQualityTools", key.CastToCharPtr(),
                                                       nullptr, 0, value, nullptr);
  if (recording && param == "TranspMode") {
    for (const FixedText& fixed : kRecordedTranspModeTexts) {
      if (value == fixed.value) text = fixed.text;
    }
  }
  _valueToNLSValueList[key] = text;
  _NLSvalueToValueList[param + "." + text] = value;
}

const ZULUnicodeString& VisQualityNLSServices::GetParamNLSValue(const ZULUnicodeString& param,
                                                                const ZULUnicodeString& value) {
  return _valueToNLSValueList[param + "." + value];
}

const ZULUnicodeString& VisQualityNLSServices::GetParamValue(const ZULUnicodeString& param,
                                                             const ZULUnicodeString& nlsValue) {
  return _NLSvalueToValueList[param + "." + nlsValue];
}
