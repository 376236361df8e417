// A linking host's view of the non-virtual interface: the editor services of any render mode, the
// display texts of enumeration values from the message catalog, and the exported model classes
// used on their own.
#include <string>

#include <VisQualityHost/VisQualityRepository.h>
#include <VisQualityHost/ZULRecord.h>
#include <VisQualityManagement/VisQualityNLSServices.h>
#include <VisQualityManagement/VisQualityParamConditionList.h>
#include <VisQualityManagement/VisQualityParamList.h>
#include <VisQualityManagement/VisQualityPresetList.h>
#include <VisQualityManagement/VisQualityServicesForEditor.h>

#include "Linked_testing.h"

namespace {

using Editor = VisQualityServicesForEditor;
constexpr VisQuality::RenderMode kStatic = VisQuality::RenderModeStatic;
constexpr VisQuality::RenderMode kVR = VisQuality::RenderModeVR;

// The editor calls take a render mode and no tools object, so the static tools made here must stay
// in scope until the last call that names kStatic. The folder is declared before the tools and
// therefore goes after them.
TEST(EditorServices, AnswerFromTheToolsOfTheRenderModeAndNeutrallyWithoutThem) {
  VisQualityRepository::Reset();
  GraphicFolder folder;
  // The definitions have to be on disk before Initialized runs, as the tools read them while they
  // initialise. The rules at the end name parameters defined above them, one inside the group and
  // one outside, so both places are covered.
  folder.Definitions(R"(
    <ParamGroup Name="Lighting" Expand="true">
      <Param Name="AAFactor" Type="Enum" Range="None;2;4"/>
      <Param Name="Exposure" Type="Real" Range="0.5-2" SoftRange="1-1.5" MergeWithPresets="true"/>
    </ParamGroup>
    <Param Name="CullMinPixelSize" Type="Int" Range="0-32"/>
    <DisableParam Name="AAFactor"/>
    <HideParam Name="Exposure"/>
    <LinkDynamicParam Name="CullMinPixelSize" Mode="HideIfNotActivated"/>)");
  Tools tools = Initialized("VisQualityToolsStatic");

  // The list is flat and in the order of the file: the group comes first, then its two members,
  // then the parameter that stands outside it.
  EXPECT_EQ(Joined(Editor::GetParamList(kStatic)), "Lighting AAFactor Exposure CullMinPixelSize");
  EXPECT_EQ(Joined(Editor::GetParamEnumValues("AAFactor", kStatic)), "None 2 4");
  EXPECT_EQ(Editor::GetParamType("Exposure", kStatic), VisQuality::ParamTypeReal);
  double low = 0;
  double high = 0;
  // The soft range 1-1.5 lies inside the full range 0.5-2, so the two results below show which of
  // the two was read.
  Editor::GetParamSoftRange("Exposure", kStatic, low, high);
  EXPECT_DOUBLE_EQ(low, 1.0);
  EXPECT_DOUBLE_EQ(high, 1.5);
  // Starting from -1, a value outside the range 0-32, makes a call that writes nothing visible.
  int min = -1;
  int max = -1;
  Editor::GetParamRange("CullMinPixelSize", kStatic, min, max);
  EXPECT_EQ(max, 32);
  // Here low and high still hold 1.0 and 1.5 from the soft range, so 32.0 can only come from this
  // call.
  Editor::GetParamRange("CullMinPixelSize", kStatic, low, high);
  EXPECT_DOUBLE_EQ(high, 32.0) << "an integer range in the double form";
  EXPECT_TRUE(Editor::IsGroupExpanded("Lighting", kStatic));
  EXPECT_TRUE(Editor::IsParamHidden("Exposure", kStatic));
  EXPECT_TRUE(Editor::IsParamRangeMergedWithPreset("Exposure", kStatic));
  EXPECT_EQ(Editor::GetDynamicLinkedToStaticMode("CullMinPixelSize", kStatic),
            VisQualityParamList::LinkHideIfNotActivated);
  EXPECT_EQ(Editor::GetParamRangeShortHelp("Exposure", kStatic).ToStdString(), "");
  // The text is a marker: a parameter that is not disabled must leave the caller's value as it
  // was, while a disabled one replaces it with the value to show instead.
  ZULUnicodeString value = "untouched";
  EXPECT_FALSE(Editor::IsParamDisabled("Exposure", kStatic, value));
  EXPECT_EQ(value.ToStdString(), "untouched");
  EXPECT_TRUE(Editor::IsParamDisabled("AAFactor", kStatic, value));
  EXPECT_EQ(value.ToStdString(), "None") << "the host's disabled value";

  // No tools of the virtual-reality mode exist: every answer is that for an undefined name.
  EXPECT_EQ(VisQualityTools::GetTools(kVR), nullptr);
  EXPECT_EQ(Editor::GetParamList(kVR).Size(), 0);
  EXPECT_EQ(Editor::GetParamType("AAFactor", kVR), VisQuality::ParamTypeNone);
  EXPECT_FALSE(Editor::IsParamHidden("Exposure", kVR));
  // The range was read into these variables above, so they need their marker values again. A range
  // of 0-32 would give a sum of 32, two untouched values give -2.
  min = max = -1;
  Editor::GetParamRange("CullMinPixelSize", kVR, min, max);
  EXPECT_EQ(min + max, -2) << "left as the caller set them";
  value = "untouched";
  EXPECT_FALSE(Editor::IsParamDisabled("AAFactor", kVR, value));
  EXPECT_EQ(value.ToStdString(), "untouched");
}

// No tools object is made in this test, so the answers can come from the repository alone. An
// override counts as set only when its name is in the list of overridden parameters and the
// override data also holds a value for it.
TEST(EditorServices, OverridesAreAnsweredFromTheStoreWhetherToolsExistOrNot) {
  VisQualityRepository::Reset();
  ZULListValZULUnicodeString names;
  names.Append("AAFactor");
  names.Append("Listed");
  VisQualityRepository::SetOverrideParameters(names, kVR);
  VisQualityRepository::SetOverrideData(kVR, Data({{"AAFactor", "4"}, {"Unlisted", "1"}}));
  // AAFactor is listed and has the value 4. Listed has no value in the data, and Unlisted has a
  // value but is missing from the list, so both are answered with false and the caller's text
  // stays as it was.
  static const struct {
    const char* name;
    bool set;
    const char* value;
  } kCases[] = {
      {"AAFactor", true, "4"},
      {"Listed", false, "untouched"},
      {"Unlisted", false, "untouched"},
  };
  for (const auto& c : kCases) {
    ZULUnicodeString value = "untouched";
    EXPECT_EQ(Editor::IsParamOverrideSet(c.name, kVR, value), c.set) << c.name;
    EXPECT_EQ(value.ToStdString(), c.value) << c.name;
  }
  // The repository is reached through static functions and keeps its overrides after the test
  // ends, so they are cleared for whatever runs next in the same process.
  VisQualityRepository::Reset();
}

TEST(DisplayTexts, TheCatalogGivesTheTextOfEachValueAndTheValueOfEachText) {
  GraphicFolder folder;
  // A message key is the parameter name, a point and the value. ScreenDoor and None are left out
  // of the catalog on purpose, as the table below needs values without a message.
  folder.Write("catalogs/VisQualityTools.msg",
               "TranspMode.WeightedAverage = Weighted Average Blend\nAAFactor.2 = 2x\n");
  // The variable names the folder of the catalog, not the file. It is set before the tools are
  // initialised and replaces an earlier setting, since each test has a folder of its own.
  setenv("ZULMsgCatalogPath", (folder.Path() + "/catalogs").c_str(), 1);
  folder.Definitions(R"(
    <Param Name="TranspMode" Type="Enum" Range="WeightedAverage;ScreenDoor"/>
    <Param Name="AAFactor" Type="Enum" Range="None;2"/>)");
  // Catalog and definitions are both on disk at this point, so the empty answer shows that the
  // texts are registered by the initialisation of the tools and not by the lookup.
  EXPECT_EQ(VisQualityNLSServices::GetParamNLSValue("AAFactor", "2").ToStdString(), "")
      << "not registered yet";
  Tools tools = Initialized("VisQualityToolsStatic");
  // A value without a message serves as its own text, as ScreenDoor does. The parameter is part of
  // the key, so the 2 of AAFactor becomes 2x only under that name.
  static const struct {
    const char* param;
    const char* value;
    const char* text;
  } kCases[] = {
      {"TranspMode", "WeightedAverage", "Weighted Average Blend"},
      {"TranspMode", "ScreenDoor", "ScreenDoor"},
      {"AAFactor", "2", "2x"},
      {"AAFactor", "None", "None"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.param) + "." + c.value);
    EXPECT_EQ(VisQualityNLSServices::GetParamNLSValue(c.param, c.value).ToStdString(), c.text);
    // The way back has to work for texts from the catalog and for values that are their own text:
    // 2x gives 2 again, and None gives None.
    EXPECT_EQ(VisQualityNLSServices::GetParamValue(c.param, c.text).ToStdString(), c.value);
  }
}

TEST(DisplayTexts, ARecordingFixesTheTransparencyTexts) {
  // The recorder is declared first so that it outlives its registration as the main one, which
  // holds a plain pointer to it.
  ZULRecord recorder(1, 0);
  ZULRecord::SetMain(&recorder);
  GraphicFolder folder;
  // The catalog has a different text, Blend, for a value whose text is fixed during a recording.
  // The fixed text Weighted Average must win, while Other has no fixed text and still takes its
  // message.
  folder.Write("catalogs/VisQualityTools.msg",
               "TranspMode.WeightedAverage = Blend\nTranspMode.Other = Another\n");
  setenv("ZULMsgCatalogPath", (folder.Path() + "/catalogs").c_str(), 1);
  folder.Definitions(
      R"(<Param Name="TranspMode" Type="Enum" Range="AlphaBlendingNoSort;AlphaBlendingWithSort;WeightedAverage;OrderIndependant;OrderIndependantWithColor;Other"/>)");
  Tools tools = Initialized("VisQualityToolsStatic");
  // The recorder is withdrawn before any text is looked up. The fixed texts are found all the
  // same, so what counts is whether a recorder was set while the tools initialised.
  ZULRecord::SetMain(nullptr);
  // These texts are expected letter for letter, and each must also lead back to its value.
  // Changing one of them in the library breaks this table.
  const struct {
    const char* value;
    const char* text;
  } kFixed[] = {
      {"AlphaBlendingNoSort", "Alpha Blending Without Sort"},
      {"AlphaBlendingWithSort", "Alpha Blending"},
      {"WeightedAverage", "Weighted Average"},
      {"OrderIndependant", "Order Independent"},
      {"OrderIndependantWithColor", "Order Independent Colored"},
  };
  for (const auto& f : kFixed) {
    EXPECT_EQ(VisQualityNLSServices::GetParamNLSValue("TranspMode", f.value).ToStdString(), f.text);
    EXPECT_EQ(VisQualityNLSServices::GetParamValue("TranspMode", f.text).ToStdString(), f.value);
  }
  EXPECT_EQ(VisQualityNLSServices::GetParamNLSValue("TranspMode", "Other").ToStdString(),
            "Another");
}

// Modify creates an entry when there is none, so the three calls leave three separate entries: the
// base and the override A of PresetSettings, and an override A of PresetLow that has no base.
TEST(ModelClasses, APresetListFallsBackFromAnOverrideToTheBase) {
  VisQualityPresetList presets;
  presets.Modify(VisQuality::PresetSettings, Data({{"v", "base"}}), "");
  presets.Modify(VisQuality::PresetSettings, Data({{"v", "override"}}), "A");
  presets.Modify(VisQuality::PresetLow, Data({{"v", "only A"}}), "A");
  // An unknown override such as B falls back to the base. The fallback does not work the other
  // way: PresetLow exists for A only, so asking for its base finds nothing.
  static const struct {
    VisQuality::PresetID id;
    const char* overrideName;
    const char* value;
  } kCases[] = {
      {VisQuality::PresetSettings, "A", "override"}, {VisQuality::PresetSettings, "", "base"},
      {VisQuality::PresetSettings, "B", "base"},     {VisQuality::PresetLow, "A", "only A"},
      {VisQuality::PresetLow, "", "<none>"},
  };
  for (const auto& c : kCases) {
    VisQualityData data;
    const int result = presets.GetData(c.id, data, c.overrideName);
    EXPECT_EQ(result == 0 ? Value(data, "v") : "<none>", c.value) << c.id << c.overrideName;
  }
  // Overrides are counted as entries of their own, which gives 3 for two preset numbers.
  EXPECT_EQ(presets.GetNbPreset(), 3);
  EXPECT_FALSE(presets.IsDefined(VisQuality::PresetLow)) << "the base presets only";
  // Remove works on base presets. PresetLow has none, so the call reports 1 and its override
  // stays. Removing the base of PresetSettings succeeds and leaves the two overrides of A, hence
  // 2.
  EXPECT_EQ(presets.Remove(VisQuality::PresetLow), 1);
  EXPECT_EQ(presets.Remove(VisQuality::PresetSettings), 0);
  EXPECT_EQ(presets.GetNbPreset(), 2);
}

TEST(ModelClasses, AConditionListHoldsWhenAnyOfItsRulesHolds) {
  VisQualityParamConditionList rules;
  // One call adds one rule. The parts between semicolons must all hold for the rule to hold,
  // whereas one rule that holds is enough for the whole list.
  rules.AddConditions("A=1;B!=2", VisQualityUI::ModifierDisable);
  // This text gives a rule without conditions. Such a rule does not hold by itself, otherwise the
  // false results in the table below could not occur.
  rules.AddConditions("Flag", VisQualityUI::ModifierHide);
  // The sign != is looked for before the single =, although = comes first in the text. The name is
  // therefore E=1 and the value 2.
  rules.AddConditions("E=1!=2", VisQualityUI::ModifierHide);
  ASSERT_EQ(rules.Size(), 3u);
  const auto& first = rules[0];
  ASSERT_EQ(first.conditions.size(), 2u);
  EXPECT_EQ(first.conditions[1].op, VisQualityParamConditionList::NotEqual);
  EXPECT_EQ(first.conditions[1].param.ToStdString(), "B");
  EXPECT_EQ(first.conditions[1].value.ToStdString(), "2");
  EXPECT_EQ(first.modifier, VisQualityUI::ModifierDisable);
  EXPECT_TRUE(rules[1].conditions.empty()) << "a part without a sign gives no condition";
  EXPECT_EQ(rules[2].conditions[0].param.ToStdString(), "E=1") << "split at the first !=";
  // The third rule holds unless the parameter named E=1 has the value 2.
  const struct {
    Pairs values;
    bool holds;
  } kCases[] = {
      {{{"A", "1"}, {"B", "3"}, {"E=1", "2"}}, true},
      {{{"A", "1"}, {"B", "2"}, {"E=1", "2"}}, false},
      {{{"A", "0"}, {"E=1", "2"}}, false},
      {{{"A", "1"}, {"E=1", "2"}}, true},
      {{{"E=1", "3"}}, true},
  };
  for (const auto& c : kCases) EXPECT_EQ(rules.Validate(Data(c.values)), c.holds);

  VisQualityParamConditionList copy(rules);
  // The rule is added to the original after the copying. The record below has D at 1 and no A, and
  // its E=1 is 2, so the new rule alone can hold: true for the original, false for the copy.
  rules.AddConditions("D=1", VisQualityUI::ModifierHide);
  EXPECT_EQ(copy.Size(), 3u) << "a copy is independent";
  EXPECT_FALSE(copy.Validate(Data({{"D", "1"}, {"E=1", "2"}})));
  EXPECT_TRUE(rules.Validate(Data({{"D", "1"}, {"E=1", "2"}})));
}

TEST(ModelClasses, AParameterListKeepsTheGroupAndPlaceOfAFirstAddition) {
  VisQualityParamList list;
  // An addition without a type is refused with 1 and leaves no trace, as the complete list further
  // down starts with G1.
  EXPECT_EQ(list.Add("Untyped", "", VisQuality::ParamTypeNone, "", ""), 1);
  EXPECT_EQ(list.Add("G1", "", VisQuality::ParamTypeGroup, "", ""), 0);
  EXPECT_EQ(list.Add("P", "G1", VisQuality::ParamTypeInt, "0-100", "10-50"), 0);
  // Adding P a second time replaces its type but does not move it: P stays in G1 at its old
  // position, and G2 gets no member.
  EXPECT_EQ(list.Add("P", "G2", VisQuality::ParamTypeReal, "", ""), 0);
  // The empty group name asks for the complete list, groups included, in the order of the first
  // additions.
  EXPECT_EQ(Joined(list.GetList("")), "G1 P");
  EXPECT_EQ(Joined(list.GetList("G1")), "P");
  EXPECT_EQ(list.GetList("G2").Size(), 0);
  EXPECT_EQ(list.GetGroup("P").ToStdString(), "G1");
  EXPECT_EQ(list.GetType("P"), VisQuality::ParamTypeReal) << "redefined whole";
  EXPECT_EQ(list.Add("E", "", VisQuality::ParamTypeEnum, "Low;Medium", ""), 0);
  // With false as the last argument the values are appended to Low and Medium; with true, further
  // down, they replace the whole range.
  EXPECT_EQ(list.ModifyRange("E", "Ultra", false), 0);
  EXPECT_EQ(Joined(list.GetEnumValues("E")), "Low Medium Ultra");
  EXPECT_EQ(list.ModifyRange("E", "Ultra", true), 0);
  EXPECT_EQ(Joined(list.GetEnumValues("E")), "Ultra");
  // The list is now G1, P, E, which puts P second. Since positions start at 1, 0 is free to mean
  // that a name was not found.
  EXPECT_EQ(list.GetList("").Locate("P"), 2) << "positions count from 1";
  EXPECT_EQ(list.GetList("").Locate("Nothing"), 0);
  EXPECT_EQ(list.Disable("Nothing"), 1);
  EXPECT_EQ(list.ExpandGroup("G1", true), 0);
  EXPECT_TRUE(list.IsGroupExpanded("G1"));
}

TEST(ModelClasses, PresetNamesRenderModesAndTypesConvertBothWays) {
  // Not every number in this span needs to have a name. One without a name converts to an empty
  // text, and the empty text must come back as PresetNone; the others must return to the same
  // number.
  for (int value = 1; value <= 36; ++value) {
    const auto id = static_cast<VisQuality::PresetID>(value);
    const ZULUnicodeString name = VisQuality::Convert(id);
    VisQuality::PresetID back = VisQuality::PresetNone;
    VisQuality::Convert(name, back);
    EXPECT_EQ(back, name.IsEmpty() ? VisQuality::PresetNone : id) << value;
  }
  VisQuality::PresetID none = VisQuality::PresetNone;
  VisQuality::Convert("NoSuchPreset", none);
  EXPECT_EQ(none, VisQuality::PresetNone);
  // Names are matched with their exact case, so "static" gives no mode, just as the empty text
  // does. Of the modes listed, GIStatic is the one that counts as global illumination.
  const struct {
    const char* text;
    VisQuality::RenderMode mode;
  } kModes[] = {
      {"Static", VisQuality::RenderModeStatic}, {"Dynamic", VisQuality::RenderModeDynamic},
      {"VR", VisQuality::RenderModeVR},         {"GIStatic", VisQuality::RenderModeGIStatic},
      {"static", VisQuality::RenderModeNone},   {"", VisQuality::RenderModeNone}};
  for (const auto& m : kModes) {
    VisQuality::RenderMode mode = VisQuality::RenderModeNone;
    VisQuality::Convert(m.text, mode);
    EXPECT_EQ(mode, m.mode) << m.text;
    EXPECT_EQ(VisQuality::IsGIRenderMode(m.mode), m.mode == VisQuality::RenderModeGIStatic);
  }
  VisQuality::ParamType type = VisQuality::ParamTypeNone;
  VisQuality::Convert("Enum", type);
  EXPECT_EQ(type, VisQuality::ParamTypeEnum);
}

}  // namespace
