// VisQualityData: the host's quality record, a set of quality settings from parameter name to
// value text, each name held at most once. The empty name "" is a valid name.
//
// Typed members, derived from the values whenever they are read (the record never holds them
// apart from its values, so they can never disagree with them):
//   viewer quality level  "CullMinPixelSize", read with "%d"; 0 when absent or not a number.
//   viewer quality value  "LODQuality", read with "%g" (locale decimal separator); 1.0 otherwise.
//   transparency mode     "TranspMode" by the controller's code table: "ScreenDoor" 0,
//                         "AlphaBlendingWithSort" 1, "WeightedAverage" 2, "OrderIndependant" 3,
//                         "AlphaBlendingNoSort" 5, "OrderIndependantWithColor" 6,
//                         "RTRefractions" 7; 0 for any other text.
//   shadow flag           "Shadows" lower-cased equal to "true" gives 1, else 0.
//   shadow filtering mode "ShadowFiltering": "Hard" 0, "Soft" 1, "ContactHardening" 2; else 0.
//   shadow quality mode   "ShadowQuality": "Low" 0, "Medium" 1, "High" 2, "Ultra" 3; else 0.
//
// Disabled values (GetDisabledValue), the value a parameter takes while it is disabled:
//   "AAFactor" "None", "AAMode" "None", "DLSSMode" "None", "FXAAQuality" "Default",
//   "SpecularAAMethod" "Default", "MetallicFlakesQuality" "Low", "TranspMode" "ScreenDoor",
//   "ShadowFiltering" "Hard", "ShadowQuality" "Low", "Denoiser" "None", "StartIteration" "0",
//   "UseAAOnSSAO", "AllowOutline", "Shadows", "SSAO", "Reflections", "Bloom",
//   "DepthOfField", "MotionBlur" "false"; "" for every other name.
// A plain value type; not thread-safe for concurrent modification. Copies share their pairs until
// one of them changes, so that a copy costs nothing until it is written, and records that stay
// equal, such as presets copied from one another, are held once; a copy that is written then
// holds only what it writes over the pairs it shares (a few layers deep at most), so that a
// preset built on another does not hold the other's values again. Distinct objects are
// independent, also when they share their pairs. The pairs are held in the order of their
// writing, with an index of their names in a record of many, so that reading or writing one costs
// the same whatever the record's size; GetValues makes the ordered map at its first call, keeps it
// and writes it with the record from then on.
#ifndef VIS_QUALITY_DATA_H
#define VIS_QUALITY_DATA_H

#include <map>
#include <memory>

#include "VisCustomizeShadows.h"
#include "ZULHostExport.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API VisQualityData {
 public:
  using Values = std::map<ZULUnicodeString, ZULUnicodeString>;

  VisQualityData() = default;
  VisQualityData(const VisQualityData&) = default;
  VisQualityData(VisQualityData&&) = default;
  VisQualityData& operator=(const VisQualityData&) = default;
  VisQualityData& operator=(VisQualityData&&) = default;
  virtual ~VisQualityData() = default;

  bool operator==(const VisQualityData& other) const {
    return _pairs == other._pairs || GetValues() == other.GetValues();
  }
  // True when the two records differ in any name or value.
  bool operator!=(const VisQualityData& other) const { return !(*this == other); }

  // 0 with the value written when the record holds name; 1 with value untouched otherwise.
  int GetValue(const ZULUnicodeString& name, ZULUnicodeString& value) const;
  // Inserts name or replaces its value; always 0.
  int SetValue(const ZULUnicodeString& name, const ZULUnicodeString& value);
  // As above, taking the texts over instead of copying them.
  int SetValue(ZULUnicodeString&& name, ZULUnicodeString&& value);
  // Writes the value that a disabled parameter takes (table above); always 0.
  static int GetDisabledValue(const ZULUnicodeString& name, ZULUnicodeString& value);

  // All pairs, ordered by name.
  const Values& GetValues() const;
  int GetNbValues() const { return static_cast<int>(GetValues().size()); }

  int GetViewerQualityLevel() const;
  float GetViewerQualityValue() const;
  int GetTransparencyMode() const;
  unsigned char GetShadowFlag() const;
  VisCustomizeShadows::Filtering::Mode GetShadowFilteringMode() const;
  VisCustomizeShadows::Quality::Mode GetShadowQualityMode() const;

 private:
  // The pairs with their index, which copies of the record share.
  struct Pairs;

  // The pairs, to be changed: made, or copied when other records share them.
  Pairs& _Own();
  // True when name holds value already: writing it would change nothing (and copy shared pairs).
  // SetValue asks the pairs itself, in the same search that places the writing; kept for the
  // library's exported symbols.
  bool _SharesAlready(const ZULUnicodeString& name, const ZULUnicodeString& value) const;

  std::shared_ptr<Pairs> _pairs;  // null: no pair
};

#endif
