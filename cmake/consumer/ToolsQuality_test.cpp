// A linking host's view of the tools at run time: values checked against their definitions, rules
// that disable or hide, overrides of the settings store and forced values in their order, the
// presets that initialisation makes and mirrors from the store, and the synchronisation with the
// setting controller whenever the settings repository changes.
#include <string>

#include <VisQualityHost/VisQualityRepository.h>
#include <VisQualityHost/ZULSettingInfo.h>
#include <VisQualityHost/ZULSettingRepository.h>
#include <VisQualityHost/ZULVizVisualizationSettingCtrl.h>

#include "Linked_testing.h"

namespace {

// The tests below rely on details of this text: Free is an enumeration without a range, Label is
// named twice in one rule, AAFactor is disabled only when both of its conditions hold, and
// LODQuality is forced to one value in general and to another for Viewer.
const char* const kDefinitions = R"(
  <Param Name="Shadows" Type="Bool"/>
  <Param Name="CullMinPixelSize" Type="Int" Range="1-8"/>
  <Param Name="LODQuality" Type="Real" Range="0.5-2"/>
  <Param Name="AAFactor" Type="Enum" Range="None;2;4;8"/>
  <Param Name="TranspMode" Type="Enum" Range="ScreenDoor;WeightedAverage;OrderIndependant"/>
  <Param Name="Label" Type="Text"/>
  <Param Name="Free" Type="Enum"/>
  <DisableParamIf Key="AAFactor" Condition="Shadows=false;CullMinPixelSize!=8"/>
  <HideParamIf Key="Label;Label" Condition="Shadows=true"/>
  <ForceParamValue Name="LODQuality" Value="1.5"/>
  <AppOverride Name="Viewer"><ForceParamValue Name="LODQuality" Value="0.75"/></AppOverride>)";

// The repository and the setting controller are reached through static functions and shared by all
// tests of the process, so the fixture clears them on both sides of each test.
class ToolsQuality : public ::testing::Test {
 protected:
  ToolsQuality() {
    VisQualityRepository::Reset();
    ZULVizVisualizationSettingCtrl::Reset();
    // The definitions are written before the test body starts, so a test can prepare the
    // repository first and make its tools afterwards.
    _folder.Definitions(kDefinitions);
  }
  // The tools are locals of the test body and are gone by the time this runs. The folder is a
  // member and is removed after the two resets.
  ~ToolsQuality() override {
    VisQualityRepository::Reset();
    ZULVizVisualizationSettingCtrl::Reset();
  }

  GraphicFolder _folder;
};

TEST_F(ToolsQuality, ValuesOutsideTheirDefinitionAreCorrected) {
  Tools tools = Initialized("VisQualityToolsStatic");
  // Numbers are moved to the nearest end of their range: 12 becomes 8, 0 becomes 1, 3.25 becomes
  // 2. A wrong boolean becomes false, though TRUE is accepted and keeps its spelling. The wrong
  // enumeration value 16 becomes None. A text, an enumeration without a range and an undefined
  // name have nothing to be checked against.
  static const struct {
    const char* name;
    const char* value;
    bool corrected;
    const char* after;
  } kCases[] = {
      {"Shadows", "Yes", true, "false"},        {"Shadows", "TRUE", false, "TRUE"},
      {"CullMinPixelSize", "12", true, "8"},    {"CullMinPixelSize", "0", true, "1"},
      {"CullMinPixelSize", "4", false, "4"},    {"LODQuality", "3.25", true, "2"},
      {"LODQuality", "0.1", true, "0.5"},       {"LODQuality", "1", false, "1"},
      {"AAFactor", "16", true, "None"},         {"AAFactor", "4", false, "4"},
      {"Label", "anything", false, "anything"}, {"Free", "anything", false, "anything"},
      {"Undefined", "x", false, "x"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    // Each case has a record of its own, as the check corrects the value in place.
    VisQualityData data = Data({{c.name, c.value}});
    EXPECT_EQ(tools->CheckParamValue(data, c.name), c.corrected);
    EXPECT_EQ(Value(data, c.name), c.after);
  }
  VisQualityData empty;
  EXPECT_FALSE(tools->CheckParamValue(empty, "Shadows"));
  EXPECT_EQ(Value(empty, "Shadows"), "<absent>") << "a missing value is left alone";
}

TEST_F(ToolsQuality, RulesLeaveAParameterAloneAndUndefinedNamesTakeTheirDisabledValue) {
  Tools tools = Initialized("VisQualityToolsStatic");
  // AAFactor is disabled while Shadows is false and CullMinPixelSize is not 8.
  VisQualityData data = Data({{"Shadows", "false"}, {"CullMinPixelSize", "4"}, {"AAFactor", "16"}});
  EXPECT_TRUE(tools->ApplyParamConditions(data, "AAFactor"));
  EXPECT_EQ(Value(data, "AAFactor"), "16") << "a rule holds: the value is left as it is";
  // With 8 the second condition fails, and the rule with it, although Shadows is still false.
  data.SetValue("CullMinPixelSize", "8");
  EXPECT_FALSE(tools->ApplyParamConditions(data, "AAFactor"));
  EXPECT_EQ(Value(data, "AAFactor"), "None") << "no rule holds: the value is checked";

  ASSERT_NE(tools->GetParamConditions("Label"), nullptr);
  EXPECT_EQ(tools->GetParamConditions("Label")->Size(), 2u) << "a name given twice, twice";

  ZULUnicodeString disabled;
  // The expected text is asked from the library, so the test does not depend on what the disabled
  // value of this parameter is.
  VisQualityData::GetDisabledValue("MetallicFlakesQuality", disabled);
  VisQualityData other = Data({{"MetallicFlakesQuality", "Ultra"}});
  // MetallicFlakesQuality is missing from the definitions. The first call replaces Ultra with the
  // disabled value and returns false; the second finds that value in place and returns true.
  EXPECT_FALSE(tools->ApplyParamConditions(other, "MetallicFlakesQuality"));
  EXPECT_EQ(Value(other, "MetallicFlakesQuality"), disabled.ToStdString());
  EXPECT_TRUE(tools->ApplyParamConditions(other, "MetallicFlakesQuality"))
      << "already the disabled value";
}

TEST_F(ToolsQuality, OverridesOfTheStoreComeAfterTheCheckAndForcedValuesLast) {
  // The list and the data differ on purpose: Shadows is listed without a value, and AAFactor has a
  // value without being listed. Neither of them is overridden.
  ZULListValZULUnicodeString overridden;
  overridden.Append("CullMinPixelSize");
  overridden.Append("LODQuality");
  overridden.Append("Shadows");
  VisQualityRepository::SetOverrideParameters(overridden, VisQuality::RenderModeStatic);
  VisQualityRepository::SetOverrideData(
      VisQuality::RenderModeStatic,
      Data({{"CullMinPixelSize", "99"}, {"LODQuality", "1.25"}, {"AAFactor", "2"}}));
  Tools tools = Initialized("VisQualityToolsStatic");

  // The store sets LODQuality to 1.25, but the forced value comes later and replaces it: 0.75 for
  // Viewer, and the general 1.5 for an empty or unknown override name.
  static const struct {
    const char* overrideName;
    const char* lod;
  } kCases[] = {{"", "1.5"}, {"Viewer", "0.75"}, {"Unknown", "1.5"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.overrideName);
    // The record is filled anew on each pass, since ApplyOverrides changes it in place. LODQuality
    // is left out of it and is added by the overrides.
    VisQualityData data =
        Data({{"CullMinPixelSize", "3"}, {"AAFactor", "16"}, {"Shadows", "true"}});
    tools->ApplyOverrides(data, c.overrideName);
    // The range is 1-8, so a check after the override would have turned 99 into 8. The 16 of
    // AAFactor is checked and becomes None.
    EXPECT_EQ(Value(data, "CullMinPixelSize"), "99") << "the store's value is not checked";
    EXPECT_EQ(Value(data, "AAFactor"), "None") << "checked; the store does not list it";
    EXPECT_EQ(Value(data, "Shadows"), "true") << "listed without a value: kept";
    EXPECT_EQ(Value(data, "LODQuality"), c.lod);
  }
}

TEST_F(ToolsQuality, InitialisationMakesTheBasePresetsAndMirrorsTheStore) {
  // The two kinds of stored presets have separate functions for data and for activation, and the
  // order of mode and preset number differs between the two that set data. Presets 12 and 28 are
  // both made active, as an inactive one is not taken over.
  VisQualityRepository::SetPresetData(VisQuality::PresetID(12), VisQuality::RenderModeStatic,
                                      Data({{"Shadows", "true"}}));
  VisQualityRepository::SetIsActive(VisQuality::PresetID(12), VisQuality::RenderModeStatic, 1);
  VisQualityRepository::SetCustomPresetData(VisQuality::RenderModeStatic, VisQuality::PresetID(28),
                                            Data({{"AAFactor", "4"}}));
  VisQualityRepository::SetIsVQMPresetActive(VisQuality::PresetID(28), VisQuality::RenderModeStatic,
                                             1);
  // This writes the definition file again, replacing the one from the fixture, so the common
  // definitions have to be repeated in front of the two presets.
  _folder.Definitions(std::string(kDefinitions) + R"(
    <PresetDef Name="Stored5" Shadows="false"/>
    <PresetDef Name="UserPreset3" Shadows="false"/>)");
  // The dynamic tools read the store's presets of the static mode too.
  for (const char* className : {"VisQualityToolsStatic", "VisQualityToolsDynamic"}) {
    SCOPED_TRACE(className);
    // The tools live for one pass only, so the second class starts from its own initialisation.
    // The presets removed at the end of a pass do not carry over.
    Tools tools = Initialized(className);
    // A preset keeps its own name under the empty entry name, which makes it easy to tell which
    // preset was found.
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetSettings, ""), "Settings");
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetDefault, ""), "Default");
    for (const auto& [name, value] : Pairs{{"DLSSMode", "None"},
                                           {"AAMode", "None"},
                                           {"FXAAQuality", "Default"},
                                           {"UseAAOnSSAO", "false"},
                                           {"MetallicFlakesQuality", "Ultra"},
                                           {"SpecularAAMethod", "Default"},
                                           {"", "Compatibility"}}) {
      EXPECT_EQ(PresetValue(*tools, VisQuality::PresetCompatibility, name), value) << name;
    }
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetID(12), "Shadows"), "true");
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetID(13), ""), "<no preset>")
        << "an inactive stored preset of the file is removed";
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetID(28), "AAFactor"), "4");
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetID(29), ""), "<no preset>");
    EXPECT_TRUE(tools->IsPresetDefined(VisQuality::PresetCustom))
        << "the custom preset reads as preset 6 while the store holds none";
    // RemovePreset reports 1 for the settings and the custom preset, which it does not remove, and
    // 0 for the stored preset 12.
    EXPECT_EQ(tools->RemovePreset(VisQuality::PresetSettings), 1);
    EXPECT_EQ(tools->RemovePreset(VisQuality::PresetCustom), 1);
    EXPECT_EQ(tools->RemovePreset(VisQuality::PresetID(12)), 0);
  }

  // The store is changed while no tools exist. The tools made next find the custom preset during
  // their initialisation.
  VisQualityRepository::SetCustomPresetData(VisQuality::RenderModeStatic, VisQuality::PresetCustom,
                                            Data({{"Shadows", "false"}}));
  Tools tools = Initialized("VisQualityToolsStatic");
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetCustom, "Shadows"), "false")
      << "the store's custom preset";
}

TEST_F(ToolsQuality, LockedControllerSettingsBecomeLockedOverridesAtEachRepositoryChange) {
  using Ctrl = ZULVizVisualizationSettingCtrl;
  const ZULSettingInfo locked{1, 0, -1};
  const ZULSettingInfo present{0, 0, 0};
  // The two settings differ in their lock: the transparency mode is locked and has to become a
  // locked override, whereas the minimum pixel size only passes its value to the presets.
  Ctrl::SetInfo(Ctrl::TransparencyMode, locked);
  Ctrl::SetValue(Ctrl::TransparencyMode, 4);
  Ctrl::SetInfo(Ctrl::CullingMinPixelSize, present);
  Ctrl::SetValue(Ctrl::CullingMinPixelSize, 5u);
  // The name is already on the list before the tools add their locked settings. It must not appear
  // twice afterwards, and the setting that is not locked must not join it.
  ZULListValZULUnicodeString overridden;
  overridden.Append("TranspMode");
  VisQualityRepository::SetOverrideParameters(overridden, VisQuality::RenderModeStatic);
  Tools tools = Initialized("VisQualityToolsStatic");

  // The controller's number 4 arrives as the text OrderIndependant and the number 5 as the text 5.
  // The transparency mode is written to the compatibility preset as well as to the settings
  // preset.
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetSettings, "TranspMode"), "OrderIndependant");
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetSettings, "CullMinPixelSize"), "5");
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetCompatibility, "TranspMode"), "OrderIndependant");
  EXPECT_EQ(Joined(VisQualityRepository::GetOverrideParameters(VisQuality::RenderModeStatic)),
            "TranspMode")
      << "held once";
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("TranspMode"), 1);
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("CullMinPixelSize"), 0);
  // The test put only the name into the repository, so the value found here was written by the
  // tools when they synchronised.
  VisQualityData overrides;
  VisQualityRepository::GetOverrideData(VisQuality::RenderModeStatic, overrides);
  EXPECT_EQ(Value(overrides, "TranspMode"), "OrderIndependant");

  // The controller gets its new value first, so that it is in place when the change of the
  // repository makes the tools synchronise.
  Ctrl::SetValue(Ctrl::CullingMinPixelSize, 7u);
  ZULSettingRepository* repository =
      ZULSettingRepository::GetRepository("VisualizationRepository", 0, 1, nullptr);
  ASSERT_NE(repository, nullptr);
  // Nothing is called on the tools between this change and the check below, so the step from 5 to
  // 7 has to come from the notification. The setting is named CullingMinPixelSize here, the
  // quality parameter CullMinPixelSize.
  repository->Modify("CullingMinPixelSize", "7");
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetSettings, "CullMinPixelSize"), "7")
      << "the modification notification synchronised the tools";
}

}  // namespace
