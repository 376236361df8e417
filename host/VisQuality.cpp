/*
 * Converts between the quality enumerations and their texts through VisQualityNames: overloads
 * chosen by the output's type read a text, and NameOf looks a value up in the table passed for its
 * enumeration.
 */
#include "VisQuality.h"

#include "VisQualityNames.h"

void VisQuality::Convert(ZULUnicodeString text, RenderMode& mode) {
  // The view points into the by-value parameter, which outlives this call.
  VisQualityNames::Convert(text.View(), mode);
}

void VisQuality::Convert(ZULUnicodeString text, PresetID& id) {
  VisQualityNames::Convert(text.View(), id);
}

void VisQuality::Convert(ZULUnicodeString text, ParamType& type) {
  VisQualityNames::Convert(text.View(), type);
}

ZULUnicodeString VisQuality::Convert(PresetID id) {
  return ZULUnicodeString(VisQualityNames::NameOf(id, VisQualityNames::kPresets));
}

ZULUnicodeString VisQuality::Convert(RenderMode mode) {
  return ZULUnicodeString(VisQualityNames::NameOf(mode, VisQualityNames::kRenderModes));
}

ZULUnicodeString VisQuality::Convert(ParamType type) {
  return ZULUnicodeString(VisQualityNames::NameOf(type, VisQualityNames::kParamTypes));
}
