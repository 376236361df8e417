/*
 * Turns settings of the host controller into parameter texts in a quality record. The public
 * readers first go through the shared Read template, which checks presence, fetches the value and
 * notes locks, and then format what it returned. When a step fails, the record keeps whatever it
 * held under that name.
 */
#include "VisQualitySettingReader.h"

VisQualitySettingReader::VisQualitySettingReader(ZULIVizVisualizationSettingAtt& controller,
                                                 VisQualityData& data,
                                                 ZULListValZULUnicodeString& lockedParams)
    : _controller(controller), _data(data), _lockedParams(lockedParams) {}

void VisQualitySettingReader::ReadUnsigned(InfoGetter info, ValueGetter<unsigned int> getter,
                                           const char* name) {
  // Read deduces its value type from both the getter and this variable, so the two types must
  // match exactly.
  unsigned int value = 0;
  if (!Read(info, getter, value, {name})) return;
  ZULUnicodeString text;
  text.BuildFromNum(value, "%u");
  _data.SetValue(name, text);
}

void VisQualitySettingReader::ReadReal(InfoGetter info, ValueGetter<float> getter,
                                       const char* name) {
  float value = 0.0f;
  if (!Read(info, getter, value, {name})) return;
  ZULUnicodeString text;
  // "%g" keeps six significant digits, which hides the rounding of the float: 0.1f widens to
  // 0.10000000149 but is written as "0.1".
  text.BuildFromNum(static_cast<double>(value), "%g");
  _data.SetValue(name, text);
}

void VisQualitySettingReader::ReadBool(InfoGetter info, ValueGetter<bool> getter,
                                       const char* name) {
  bool value = false;
  if (!Read(info, getter, value, {name})) return;
  _data.SetValue(name, value ? "true" : "false");
}

void VisQualitySettingReader::ReadFactor(InfoGetter info, ValueGetter<int> getter,
                                         const char* name) {
  int code = 0;
  ZULUnicodeString text;
  // Read has to come first, as it fills code and notes the lock. A locked setting with code 1
  // therefore adds its name to the locked list although no text is set.
  if (Read(info, getter, code, {name}) && FactorText(code, text)) _data.SetValue(name, text);
}

void VisQualitySettingReader::ReadTransparency(InfoGetter info, ValueGetter<int> getter,
                                               const char* name) {
  int code = 0;
  ZULUnicodeString text;
  if (Read(info, getter, code, {name}) && TransparencyText(code, text)) {
    _data.SetValue(name, text);
  }
}

bool VisQualitySettingReader::IsPresent(const ZULSettingInfo& info) {
  // The marks count only when exactly 1; a mark of 2 with level -1 is absent, while level 0 alone
  // is enough.
  return info.lockMark == 1 || info.secondMark == 1 || info.level >= 0;
}

bool VisQualitySettingReader::FactorText(int code, ZULUnicodeString& text) {
  switch (code) {
    case 0:
      text = "None";
      return true;
    case 2:
    case 6:
      text = "2";
      return true;
    case 3:
    case 7:
      text = "4";
      return true;
    case 4:
    case 5:
    case 8:
    case 9:
      text = "8";
      return true;
    default:
      return false;
  }
}

bool VisQualitySettingReader::TransparencyText(int code, ZULUnicodeString& text) {
  // The code is the index, so the repeated text at 3 and 4 must stay in place or the later codes
  // would shift.
  static const char* const kTexts[] = {
      "ScreenDoor",       "AlphaBlendingWithSort", "WeightedAverage",           "OrderIndependant",
      "OrderIndependant", "AlphaBlendingNoSort",   "OrderIndependantWithColor", "RTRefractions",
  };
  // The size comes from the table, so eight entries accept codes 0 to 7; the sign is tested first
  // because a negative index would read before the table.
  if (code < 0 || code >= static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]))) return false;
  text = kTexts[code];
  return true;
}
