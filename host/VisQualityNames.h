// VisQualityNames: the texts that name the render modes, preset identifiers and parameter types
// (the table in VisQuality.h), and the conversions from a text, read as a view. VisQuality's
// conversions answer with them, and the library's reading of definition files converts the
// attribute texts it has not copied with them, one table for both. Constant; safe from any
// thread. Header only, so it adds no exported symbol to either library.
#ifndef VIS_QUALITY_NAMES_H
#define VIS_QUALITY_NAMES_H

#include <cstddef>
#include <string_view>

#include "VisQuality.h"

class VisQualityNames {
 public:
  static constexpr std::string_view kRenderModes[] = {"", "Static", "Dynamic", "VR", "GIStatic"};
  static constexpr std::string_view kParamTypes[] = {
      "", "Bool", "Int", "Real", "Enum", "Group", "IntSlider", "Text", "RealSlider", "Percent"};
  static constexpr std::string_view kPresets[] = {
      "None",        "Draft",       "Low",          "Medium",        "High",        "Ultra",
      "Settings",    "Custom",      "Performance",  "Stored1",       "Stored2",     "Stored3",
      "Stored4",     "Stored5",     "Stored6",      "Stored7",       "Stored8",     "Stored9",
      "Stored10",    "Default",     "Presentation", "Compatibility", "Interactive", "Review",
      "Capture",     "Print",       "Maximum",      "UserPreset1",   "UserPreset2", "UserPreset3",
      "UserPreset4", "UserPreset5", "UserPreset6",  "UserPreset7",   "UserPreset8", "UserPreset9",
      "UserPreset10"};

  // Each writes the value that text names into the output and leaves it untouched otherwise, as
  // VisQuality::Convert does.
  static void Convert(std::string_view text, VisQuality::RenderMode& mode) {
    FromName(text, kRenderModes, mode);
  }
  static void Convert(std::string_view text, VisQuality::PresetID& id) {
    // "None" names identifier 0, which is also the result for an unknown text.
    FromName(text, kPresets, id);
  }
  static void Convert(std::string_view text, VisQuality::ParamType& type) {
    FromName(text, kParamTypes, type);
  }

  // The name of value in names; "" for a value that has none.
  template <std::size_t N>
  static std::string_view NameOf(int value, const std::string_view (&names)[N]) {
    return value < 0 || static_cast<std::size_t>(value) >= N ? std::string_view("") : names[value];
  }

 private:
  template <typename Enum, std::size_t N>
  static void FromName(std::string_view text, const std::string_view (&names)[N], Enum& out) {
    if (text.empty()) return;
    for (std::size_t i = 0; i < N; ++i) {
      if (text == names[i]) {
        out = static_cast<Enum>(i);
        return;
      }
    }
  }
};

#endif
