// VisQualitySettingReader: reads settings of the host's visualization setting controller into
// one quality record, the way the tools classes' ReadSettingValues do: a setting counts only when
// its info can be read and says it is present and its value can be read; a locked setting adds
// its parameter names to the locked list; the value is turned into the parameter's text. A code
// that the tables below do not list leaves the parameter untouched (its lock stays noted).
//
//   Anti-aliasing factor codes: 0 "None"; 2, 6 "2"; 3, 7 "4"; 4, 5, 8, 9 "8".
//   Transparency codes: 0 "ScreenDoor", 1 "AlphaBlendingWithSort", 2 "WeightedAverage",
//     3, 4 "OrderIndependant", 5 "AlphaBlendingNoSort", 6 "OrderIndependantWithColor",
//     7 "RTRefractions".
// Lives for one ReadSettingValues call and borrows the controller, record and list it is given.
#ifndef VIS_QUALITY_SETTING_READER_H
#define VIS_QUALITY_SETTING_READER_H

#include <initializer_list>

#include "VisQualityData.h"
#include "ZULIVizVisualizationSettingAtt.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULSettingInfo.h"
#include "ZULUnicodeString.h"

class VisQualitySettingReader {
 public:
  using InfoGetter = int (ZULIVizVisualizationSettingAtt::*)(ZULSettingInfo&);
  template <typename T>
  using ValueGetter = int (ZULIVizVisualizationSettingAtt::*)(T&);

  VisQualitySettingReader(ZULIVizVisualizationSettingAtt& controller, VisQualityData& data,
                          ZULListValZULUnicodeString& lockedParams);

  // True with value read when the setting is present and its value readable; the names are then
  // appended to the locked parameters when the setting is locked.
  template <typename T>
  bool Read(InfoGetter info, ValueGetter<T> getter, T& value,
            std::initializer_list<const char*> names) {
    ZULSettingInfo settingInfo;
    if ((_controller.*info)(settingInfo) < 0 || !IsPresent(settingInfo)) return false;
    if ((_controller.*getter)(value) < 0) return false;
    if (settingInfo.lockMark == 1) {
      for (const char* name : names) _lockedParams.Append(name);
    }
    return true;
  }

  // Each reads one setting and sets its value under name: decimal ("%u"), real ("%g"), "true" or
  // "false", or the text of the factor or transparency code.
  void ReadUnsigned(InfoGetter info, ValueGetter<unsigned int> getter, const char* name);
  void ReadReal(InfoGetter info, ValueGetter<float> getter, const char* name);
  void ReadBool(InfoGetter info, ValueGetter<bool> getter, const char* name);
  void ReadFactor(InfoGetter info, ValueGetter<int> getter, const char* name);
  void ReadTransparency(InfoGetter info, ValueGetter<int> getter, const char* name);

  // True when the info says that the setting was set: locked, marked, or given a level.
  static bool IsPresent(const ZULSettingInfo& info);
  // True with text written for a listed anti-aliasing factor code; false, untouched, otherwise.
  static bool FactorText(int code, ZULUnicodeString& text);
  // True with text written for a listed transparency code; false, untouched, otherwise.
  static bool TransparencyText(int code, ZULUnicodeString& text);

 private:
  ZULIVizVisualizationSettingAtt& _controller;
  VisQualityData& _data;
  ZULListValZULUnicodeString& _lockedParams;
};

#endif
