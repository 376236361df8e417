// VisQuality: the host's quality enumerations (render modes, preset identifiers, parameter
// types) and their conversions from and to the texts that definition files use.
//
// Texts are compared exactly, with case; a text that names nothing converts to 0.
//   Render modes: 1 "Static", 2 "Dynamic", 3 "VR", 4 "GIStatic".
//   Parameter types: 1 "Bool", 2 "Int", 3 "Real", 4 "Enum", 5 "Group", 6 "IntSlider", 7 "Text",
//     8 "RealSlider", 9 "Percent".
//   Presets: 0 "None", 1 "Draft", 2 "Low", 3 "Medium", 4 "High", 5 "Ultra", 6 "Settings",
//     7 "Custom", 8 "Performance", 9 to 18 "Stored1" to "Stored10", 19 "Default",
//     20 "Presentation", 21 "Compatibility", 22 "Interactive", 23 "Review", 24 "Capture",
//     25 "Print", 26 "Maximum", 27 to 36 "UserPreset1" to "UserPreset10".
// Stateless; safe from any thread.
#ifndef VIS_QUALITY_H
#define VIS_QUALITY_H

#include "ZULHostExport.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API VisQuality {
 public:
  enum RenderMode : int {
    RenderModeNone = 0,
    RenderModeStatic = 1,
    RenderModeDynamic = 2,
    RenderModeVR = 3,
    RenderModeGIStatic = 4,
  };

  enum PresetID : int {
    PresetNone = 0,
    PresetDraft = 1,
    PresetLow = 2,
    PresetMedium = 3,
    PresetHigh = 4,
    PresetUltra = 5,
    PresetSettings = 6,
    PresetCustom = 7,
    PresetPerformance = 8,
    PresetStored1 = 9,
    PresetStored10 = 18,
    PresetDefault = 19,
    PresetPresentation = 20,
    PresetCompatibility = 21,
    PresetInteractive = 22,
    PresetReview = 23,
    PresetCapture = 24,
    PresetPrint = 25,
    PresetMaximum = 26,
    PresetUserPreset1 = 27,
    PresetUserPreset10 = 36,
  };

  enum ParamType : int {
    ParamTypeNone = 0,
    ParamTypeBool = 1,
    ParamTypeInt = 2,
    ParamTypeReal = 3,
    ParamTypeEnum = 4,
    ParamTypeGroup = 5,
    ParamTypeIntSlider = 6,
    ParamTypeText = 7,
    ParamTypeRealSlider = 8,
    ParamTypePercent = 9,
  };

  // Each writes the value that text names into the output, and leaves it untouched otherwise
  // (callers set it to 0 beforehand).
  static void Convert(ZULUnicodeString text, RenderMode& mode);
  static void Convert(ZULUnicodeString text, PresetID& id);
  static void Convert(ZULUnicodeString text, ParamType& type);

  // The name text of a preset identifier; "" for a value that has no name.
  static ZULUnicodeString Convert(PresetID id);
  // The name text of a render mode; "" for 0 and unknown values.
  static ZULUnicodeString Convert(RenderMode mode);
  // The name text of a parameter type; "" for 0 and unknown values.
  static ZULUnicodeString Convert(ParamType type);

  // True for the global-illumination render modes: 4 only.
  static bool IsGIRenderMode(RenderMode mode) { return mode == RenderModeGIStatic; }
};

#endif
