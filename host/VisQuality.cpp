#include "VisQuality.h"

#include <string>

namespace {

const char* const kRenderModeNames[] = {"", "Static", "Dynamic", "VR", "GIStatic"};
const char* const kParamTypeNames[] = {"",      "Bool",      "Int",  "Real",       "Enum",
                                       "Group", "IntSlider", "Text", "RealSlider", "Percent"};
const char* const kPresetNames[] = {
    "None",        "Draft",       "Low",          "Medium",        "High",        "Ultra",
    "Settings",    "Custom",      "Performance",  "Stored1",       "Stored2",     "Stored3",
    "Stored4",     "Stored5",     "Stored6",      "Stored7",       "Stored8",     "Stored9",
    "Stored10",    "Default",     "Presentation", "Compatibility", "Interactive", "Review",
    "Capture",     "Print",       "Maximum",      "UserPreset1",   "UserPreset2", "UserPreset3",
    "UserPreset4", "UserPreset5", "UserPreset6",  "UserPreset7",   "UserPreset8", "UserPreset9",
    "UserPreset10"};

template <typename Enum, size_t N>
void FromName(const ZULUnicodeString& text, const char* const (&names)[N], Enum& out) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i][0] != '\0' && text.View() == names[i]) {
      out = static_cast<Enum>(i);
      return;
    }
  }
}

template <size_t N>
ZULUnicodeString ToName(int value, const char* const (&names)[N]) {
  if (value < 0 || static_cast<size_t>(value) >= N) return {};
  return names[value];
}

}  // namespace

void VisQuality::Convert(ZULUnicodeString text, RenderMode& mode) {
  FromName(text, kRenderModeNames, mode);
}

void VisQuality::Convert(ZULUnicodeString text, PresetID& id) {
  // "None" names identifier 0, which is also the result for an unknown text.
  FromName(text, kPresetNames, id);
}

void VisQuality::Convert(ZULUnicodeString text, ParamType& type) {
  FromName(text, kParamTypeNames, type);
}

ZULUnicodeString VisQuality::Convert(PresetID id) { return ToName(id, kPresetNames); }

ZULUnicodeString VisQuality::Convert(RenderMode mode) { return ToName(mode, kRenderModeNames); }

ZULUnicodeString VisQuality::Convert(ParamType type) { return ToName(type, kParamTypeNames); }
