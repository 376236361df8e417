// Initialisation and settings synchronisation of the four tools classes, read from the small
// definition files in tools/testdata, against the host's setting controller, settings store and
// settings repository.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "VisQualityRepository.h"
#include "VisQualityToolsImpl.h"
#include "VisQualityTools_testing.h"
#include "ZULGraphicCard.h"
#include "ZULHostSituation.h"
#include "ZULRecord.h"
#include "ZULSettingRepository.h"
#include "ZULVizVisualizationSettingCtrl.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Ctrl = ZULVizVisualizationSettingCtrl;

// Reads the store directly and not through a tools object, so a test can tell what a
// synchronisation wrote back from what the tools merely hold. A name listed among the overrides
// but given no data reads as "<absent>".
std::string OverrideValue(VisQuality::RenderMode mode, const char* name) {
  VisQualityData data;
  VisQualityRepository::GetOverrideData(mode, data);
  return Value(data, name);
}

// The result can be null while the repository is switched off with SetAvailable(false), so each
// test asserts it before calling Modify. The tests take Modify's result as the number of tools
// that were notified.
ZULSettingRepository* Repository() {
  return ZULSettingRepository::GetRepository("VisualizationRepository", 0, 1, nullptr);
}

// Controller, store and repository are reached through static calls, so what one test sets could
// otherwise be met by the next. Reset therefore runs on both sides of each test, and a test
// creates its tools only after the constructor has applied the situation.
class VisQualityToolsInitializeTest : public ::testing::Test {
 protected:
  VisQualityToolsInitializeTest() {
    // Numbers are compared as text, such as "0.25" and "1.5", so the decimal separator must be a
    // point whatever the user's locale is.
    std::setlocale(LC_ALL, "C");
    ZULHostSituation::Reset();
    ZULHostSituation situation;
    situation.gpuVendorName = "NVIDIA";
    situation.graphicPath = VQM_SOURCE_DIR "/tools/testdata";
    situation.Apply();
  }
  ~VisQualityToolsInitializeTest() override {
    ZULHostSituation::Reset();
    // The variable belongs to the process and would outlive the fixture, sending later tests to
    // this definition folder.
    unsetenv("ZULGraphicPath");
  }

  // Native settings: culling present, LOD unreadable, factor code 7 given a level, AA on ambient
  // occlusion not present, transparency code 4 locked. Dynamic display: culling and LOD present,
  // anti-aliasing on and locked, outline present and off.
  static void SetControllerSettings() {
    // A setting counts as present when it is locked (first field), marked (second field) or has a
    // level of 0 or more (third field). The first three infos each meet just one of these
    // conditions, and the last, {0, 0, -1}, meets none.
    const ZULSettingInfo marked{0, 1, -1};
    const ZULSettingInfo levelled{0, 0, 0};
    const ZULSettingInfo locked{1, 0, -1};
    const ZULSettingInfo absent{0, 0, -1};
    Ctrl::SetInfo(Ctrl::CullingMinPixelSize, marked);
    Ctrl::SetValue(Ctrl::CullingMinPixelSize, 12u);
    Ctrl::SetInfo(Ctrl::LODQuality, marked);
    Ctrl::SetValue(Ctrl::LODQuality, 0.5f);
    // The value 0.5 is set and the info is marked, but reading the info fails. The native rows
    // then expect "<absent>" for LODQuality, which shows that a failed info hides a value that
    // could be read.
    Ctrl::SetFailure(Ctrl::LODQuality, Ctrl::InfoGetter);
    Ctrl::SetInfo(Ctrl::AAFactor, levelled);
    Ctrl::SetValue(Ctrl::AAFactor, 7);
    Ctrl::SetInfo(Ctrl::AAOnAmbientOcclusion, absent);
    // The value is true on purpose: a reader that ignored the info would put "true" in preset 6,
    // where the static and VR rows expect "<absent>".
    Ctrl::SetValue(Ctrl::AAOnAmbientOcclusion, true);
    Ctrl::SetInfo(Ctrl::TransparencyMode, locked);
    Ctrl::SetValue(Ctrl::TransparencyMode, 4);
    Ctrl::SetInfo(Ctrl::DynamicCullingMinPixelSize, marked);
    Ctrl::SetValue(Ctrl::DynamicCullingMinPixelSize, 20u);
    Ctrl::SetInfo(Ctrl::DynamicLODQuality, levelled);
    Ctrl::SetValue(Ctrl::DynamicLODQuality, 0.25f);
    Ctrl::SetInfo(Ctrl::DynamicAA, locked);
    // This one locked setting yields two locked parameters in the dynamic row, AAFactor with "4"
    // and UseAAOnSSAO with "true".
    Ctrl::SetValue(Ctrl::DynamicAA, true);
    Ctrl::SetInfo(Ctrl::DynamicOutline, marked);
    // A present setting whose value is false must arrive as the text "false", which is not the
    // same as having no value.
    Ctrl::SetValue(Ctrl::DynamicOutline, false);
  }

  // Overrides and a custom preset for mode; stored preset 13 active and 12 inactive, user preset
  // 28 active under the static mode; stored preset 14 and user preset 29 active under mode 4 only.
  static void SetStore(VisQuality::RenderMode mode) {
    VisQualityRepository::SetOverrideParameters({"TranspMode", "Shadows"}, mode);
    // Only Shadows gets a value. TranspMode stays listed without one, so the global illumination
    // test can check that nothing fills it in.
    VisQualityRepository::SetOverrideData(mode, Data({{"Shadows", "false"}}));
    VisQualityRepository::SetCustomPresetData(mode, VisQuality::PresetCustom,
                                              Data({{"AAFactor", "8"}, {"Iterations", "800"}}));
    const auto stored = [](int id) { return static_cast<VisQuality::PresetID>(id); };
    const VisQuality::RenderMode kStatic = VisQuality::RenderModeStatic;
    const VisQuality::RenderMode kGI = VisQuality::RenderModeGIStatic;
    VisQualityRepository::SetPresetData(stored(12), kStatic, Data({{"Shadows", "true"}}));
    // Preset 12 has data here and is also in the definition. The native tools drop it because it
    // is inactive, while the global illumination tools keep the definition's version.
    VisQualityRepository::SetIsActive(stored(12), kStatic, 0);
    VisQualityRepository::SetPresetData(stored(13), kStatic,
                                        Data({{"Shadows", "true"}, {"LODQuality", "1.5"}}));
    VisQualityRepository::SetIsActive(stored(13), kStatic, 1);
    VisQualityRepository::SetCustomPresetData(kStatic, stored(28),
                                              Data({{"TranspMode", "ScreenDoor"}}));
    VisQualityRepository::SetIsVQMPresetActive(stored(28), kStatic, 1);
    // Id 13 is stored under two modes with different contents, so the value that comes out tells
    // which mode was consulted: LODQuality "1.5" for the static mode, Iterations "1000" for mode
    // 4.
    VisQualityRepository::SetPresetData(stored(13), kGI, Data({{"Iterations", "1000"}}));
    VisQualityRepository::SetIsActive(stored(13), kGI, 1);
    VisQualityRepository::SetPresetData(stored(14), kGI, Data({{"Iterations", "2000"}}));
    VisQualityRepository::SetIsActive(stored(14), kGI, 1);
    VisQualityRepository::SetCustomPresetData(kGI, stored(29), Data({{"Iterations", "3000"}}));
    VisQualityRepository::SetIsVQMPresetActive(stored(29), kGI, 1);
  }
};

// What the native tools of one class make of the controller and the store.
struct NativeCase {
  // The expected texts use the test helper's "<absent>" for a parameter that the preset lacks. The
  // last two fields name one parameter locked by the controller and the value the store must hold
  // for it afterwards.
  const char* className;
  VisQuality::RenderMode mode;
  const char* cullMinPixelSize;
  const char* lodQuality;
  const char* useAAOnSSAO;
  const char* transpMode;
  const char* allowOutline;
  // The order matters, because the comparison goes element by element: the names already in the
  // store come first, then the newly locked ones. TranspMode is in the store and locked by the
  // controller in the static row, yet it is listed once.
  std::vector<std::string> overrides;
  const char* lockedName;
  const char* lockedValue;
};

// Shows a case by its class name: printed byte by byte, its padding would be read uninitialised.
void PrintTo(const NativeCase& c, std::ostream* os) { *os << c.className; }

// The static and VR rows differ in class and mode alone, since both read the static settings. The
// dynamic row reads the dynamic ones, hence 20 in place of 12, and the locked transparency setting
// does not reach it, so its TranspMode is "<absent>" in preset 6.
const NativeCase kNativeCases[] = {
    {"VisQualityToolsStatic",
     VisQuality::RenderModeStatic,
     "12",
     "<absent>",
     "<absent>",
     "OrderIndependant",
     "<absent>",
     {"TranspMode", "Shadows"},
     "TranspMode",
     "OrderIndependant"},
    {"VisQualityToolsVR",
     VisQuality::RenderModeVR,
     "12",
     "<absent>",
     "<absent>",
     "OrderIndependant",
     "<absent>",
     {"TranspMode", "Shadows"},
     "TranspMode",
     "OrderIndependant"},
    {"VisQualityToolsDynamic",
     VisQuality::RenderModeDynamic,
     "20",
     "0.25",
     "true",
     "<absent>",
     "false",
     {"TranspMode", "Shadows", "AAFactor", "UseAAOnSSAO"},
     "AAFactor",
     "4"},
};

// Deriving from the plain fixture gives the parameterised tests the same set-up and the two static
// helpers.
class VisQualityToolsNativeInitializeTest : public VisQualityToolsInitializeTest,
                                            public ::testing::WithParamInterface<NativeCase> {};

// Follows one Initialize call from end to end: definition into presets, controller values over
// preset 6, preset 21 derived from 6, stored presets taken in, and controller locks written back
// to the store.
TEST_P(VisQualityToolsNativeInitializeTest, FillsThePresetsAndTurnsLocksIntoStoreOverrides) {
  const NativeCase& c = GetParam();
  SetControllerSettings();
  SetStore(c.mode);
  // Stale store values of the names the controller locks: the controller's values replace them.
  VisQualityRepository::SetOverrideData(
      c.mode, Data({{"Shadows", "false"}, {"TranspMode", "ScreenDoor"}, {"AAFactor", "None"}}));
  Tools tools = Create(c.className);
  ASSERT_NE(tools, nullptr);
  // Counted after Create, so that the comparison below covers just the controllers that Initialize
  // makes and must give back.
  const int controllers = Ctrl::GetInstanceCount();
  tools->Initialize();
  EXPECT_EQ(Ctrl::GetInstanceCount(), controllers) << "the controller is released";
  VisQualityToolsImpl& t = *tools;

  // Preset 6: the definition's, with the controller's values over it.
  EXPECT_EQ(PresetValue(t, 6, ""), "Settings");
  EXPECT_EQ(PresetValue(t, 6, "Name"), "Settings");
  EXPECT_EQ(PresetValue(t, 6, "Shadows"), "true");
  EXPECT_EQ(PresetValue(t, 6, "CullMinPixelSize"), c.cullMinPixelSize);
  EXPECT_EQ(PresetValue(t, 6, "LODQuality"), c.lodQuality);
  // All rows give "4" by different routes: from factor code 7 in the static and VR tools, and from
  // the locked DynamicAA in the dynamic tools. The definition's own value is "2".
  EXPECT_EQ(PresetValue(t, 6, "AAFactor"), "4");
  EXPECT_EQ(PresetValue(t, 6, "UseAAOnSSAO"), c.useAAOnSSAO);
  EXPECT_EQ(PresetValue(t, 6, "TranspMode"), c.transpMode);
  EXPECT_EQ(PresetValue(t, 6, "AllowOutline"), c.allowOutline);
  // Preset 19: a copy of the definition's preset 6, made before the synchronisation.
  EXPECT_EQ(PresetValue(t, 19, ""), "Default");
  // The definition's 4 and 2, not the controller's 12 or 20 and "4", prove that the copy was taken
  // first. Copying after the synchronisation would make preset 19 equal to preset 6.
  EXPECT_EQ(PresetValue(t, 19, "CullMinPixelSize"), "4");
  EXPECT_EQ(PresetValue(t, 19, "AAFactor"), "2");
  // Preset 21: preset 6 with the six fixed values.
  EXPECT_EQ(PresetValue(t, 21, ""), "Compatibility");
  EXPECT_EQ(PresetValue(t, 21, "CullMinPixelSize"), c.cullMinPixelSize);
  // AAFactor is not among the fixed values, so it follows preset 6. UseAAOnSSAO is one of them and
  // reads "false" even where preset 6 of the dynamic tools has "true".
  EXPECT_EQ(PresetValue(t, 21, "AAFactor"), "4");
  EXPECT_EQ(PresetValue(t, 21, "UseAAOnSSAO"), "false");
  EXPECT_EQ(PresetValue(t, 21, "MetallicFlakesQuality"), "Ultra");
  EXPECT_EQ(PresetValue(t, 21, "DLSSMode"), "None");
  EXPECT_EQ(PresetValue(t, 21, "AAMode"), "None");
  EXPECT_EQ(PresetValue(t, 21, "FXAAQuality"), "Default");
  EXPECT_EQ(PresetValue(t, 21, "SpecularAAMethod"), "Default");
  // Preset 7: the store's custom preset of the tools' own mode.
  EXPECT_EQ(PresetValue(t, 7, "AAFactor"), "8");
  // Stored and user presets: those active under the static mode, whatever the tools' mode.
  EXPECT_FALSE(t.IsPresetDefined(VisQuality::PresetStored1));
  // "<no preset>" means that the whole preset is missing, whereas "<absent>" means that the preset
  // exists without that value.
  EXPECT_EQ(PresetValue(t, 12, "Shadows"), "<no preset>") << "inactive: removed";
  EXPECT_EQ(PresetValue(t, 13, "LODQuality"), "1.5");
  EXPECT_EQ(PresetValue(t, 13, "Name"), "<absent>") << "replaced, not merged";
  // Preset 14 is active under mode 4 only, so none of the three native classes may pick it up.
  EXPECT_EQ(PresetValue(t, 14, ""), "<no preset>");
  EXPECT_EQ(PresetValue(t, 27, ""), "<no preset>");
  EXPECT_EQ(PresetValue(t, 28, "TranspMode"), "ScreenDoor");
  EXPECT_EQ(PresetValue(t, 29, ""), "<no preset>");

  // The store: the locked names join the overrides once, locked, with the controller's values.
  EXPECT_THAT(VisQualityRepository::GetOverrideParameters(c.mode), ElementsAreArray(c.overrides));
  // The lock is asked for by name alone, while override names and values are kept per render mode.
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock(c.lockedName), 1);
  // The culling size is present but merely marked, so it changes preset 6 without becoming a
  // locked override.
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("CullMinPixelSize"), 0);
  // The stale value has been replaced: "ScreenDoor" by "OrderIndependant" for TranspMode, or
  // "None" by "4" for AAFactor.
  EXPECT_EQ(OverrideValue(c.mode, c.lockedName), c.lockedValue);
  EXPECT_EQ(OverrideValue(c.mode, "Shadows"), "false") << "the store's override stays";
}

TEST_P(VisQualityToolsNativeInitializeTest, WithoutDefinitionControllerOrStoreMakesBarePresets) {
  // The constructor has already applied the definition folder, so it has to be taken away here,
  // before the tools are created and initialised.
  unsetenv("ZULGraphicPath");
  Ctrl::SetCreationFailure(true);
  Tools tools = Create(GetParam().className);
  tools->Initialize();

  for (int id : {6, 7, 19}) {
    SCOPED_TRACE(id);
    VisQualityData data;
    ASSERT_EQ(tools->GetPresetData(static_cast<VisQuality::PresetID>(id), data, ""), 0);
    // The single value is the display name, stored under the empty parameter name and read back
    // below.
    EXPECT_EQ(data.GetNbValues(), 1);
  }
  EXPECT_EQ(PresetValue(*tools, 6, ""), "Settings");
  EXPECT_EQ(PresetValue(*tools, 7, ""), "Settings") << "7 reads as 6";
  EXPECT_EQ(PresetValue(*tools, 19, ""), "Default");
  VisQualityData compatibility;
  ASSERT_EQ(tools->GetPresetData(VisQuality::PresetCompatibility, compatibility, ""), 0);
  // Seven is the display name plus the six fixed values, which are written even when preset 6 has
  // nothing to copy.
  EXPECT_EQ(compatibility.GetNbValues(), 7);
  EXPECT_EQ(tools->GetGroupParams("").Size(), 0);
  EXPECT_EQ(VisQualityRepository::GetOverrideParameters(GetParam().mode).Size(), 0);
}

TEST_P(VisQualityToolsNativeInitializeTest, RepositoryModificationSynchronisesAgain) {
  SetControllerSettings();
  Tools tools = Create(GetParam().className);
  tools->Initialize();
  // The static and the dynamic size both become 30, so one expectation holds for all three classes
  // whichever of the two they read.
  Ctrl::SetValue(Ctrl::CullingMinPixelSize, 30u);
  Ctrl::SetValue(Ctrl::DynamicCullingMinPixelSize, 30u);
  Ctrl::SetValue(Ctrl::TransparencyMode, 2);
  ASSERT_NE(Repository(), nullptr);

  // Modify only triggers the synchronisation: the new size is read from the controller, which is
  // why the controller was changed first. The result 1 stands for the single tools object alive.
  EXPECT_EQ(Repository()->Modify("Viewer.Culling", "30"), 1);
  EXPECT_EQ(PresetValue(*tools, 6, "CullMinPixelSize"), "30");
  EXPECT_EQ(PresetValue(*tools, 21, "CullMinPixelSize"), "30");
  EXPECT_EQ(PresetValue(*tools, 19, "CullMinPixelSize"), "4") << "19 is made once";
}

INSTANTIATE_TEST_SUITE_P(NativeClasses, VisQualityToolsNativeInitializeTest,
                         ::testing::ValuesIn(kNativeCases),
                         [](const ::testing::TestParamInfo<NativeCase>& info) {
                           // GoogleTest accepts only unique names made of letters, digits and
                           // underscores here, and the class names meet that.
                           return std::string(info.param.className);
                         });

// The controller is filled exactly as for the native classes, so any trace of it in these tools or
// in the store would show.
TEST_F(VisQualityToolsInitializeTest, GlobalIlluminationToolsReadNoSettingsAndKeepTheirPresets) {
  SetControllerSettings();
  SetStore(VisQuality::RenderModeGIStatic);
  Tools tools = Create("VisQualityToolsGIStatic");
  tools->Initialize();
  VisQualityToolsImpl& t = *tools;

  EXPECT_EQ(t.GetParamList().GetType("Denoiser"), VisQuality::ParamTypeEnum);
  EXPECT_FALSE(t.IsParamDisabled("Denoiser")) << "NVIDIA card";
  for (int id : {6, 19, 21}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(t.IsPresetDefined(static_cast<VisQuality::PresetID>(id)));
  }
  // The store's custom preset wins over the definition's, which has 500 iterations, as the next
  // test shows.
  EXPECT_EQ(PresetValue(t, 7, "Iterations"), "800");
  EXPECT_EQ(PresetValue(t, 12, "Iterations"), "100") << "inactive: kept from the definition";
  EXPECT_EQ(PresetValue(t, 13, "Iterations"), "1000");
  EXPECT_EQ(PresetValue(t, 14, "Iterations"), "2000");
  EXPECT_EQ(PresetValue(t, 28, ""), "<no preset>");
  EXPECT_EQ(PresetValue(t, 29, "Iterations"), "3000");
  EXPECT_THAT(VisQualityRepository::GetOverrideParameters(VisQuality::RenderModeGIStatic),
              ElementsAre("TranspMode", "Shadows"));
  // The controller does lock the transparency setting, but these tools never carry that lock into
  // the store.
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("TranspMode"), 0);
  EXPECT_EQ(OverrideValue(VisQuality::RenderModeGIStatic, "TranspMode"), "<absent>");

  ASSERT_NE(Repository(), nullptr);
  EXPECT_EQ(Repository()->Modify("Viewer.Culling", "30"), 0) << "not subscribed";
  EXPECT_FALSE(t.IsPresetDefined(VisQuality::PresetSettings));
}

TEST_F(VisQualityToolsInitializeTest, GlobalIlluminationCustomPresetComesFromTheDefinition) {
  Tools tools = Create("VisQualityToolsGIStatic");
  tools->Initialize();
  EXPECT_EQ(PresetValue(*tools, 7, "Iterations"), "500");
  EXPECT_EQ(PresetValue(*tools, 7, ""), "Custom");
}

TEST_F(VisQualityToolsInitializeTest, UnlockedSettingsChangePresetSixOnly) {
  // A level of 2 makes the setting present without a lock or a mark.
  Ctrl::SetInfo(Ctrl::CullingMinPixelSize, ZULSettingInfo{0, 0, 2});
  Ctrl::SetValue(Ctrl::CullingMinPixelSize, 9u);
  Tools tools = Create("VisQualityToolsStatic");
  tools->Initialize();
  EXPECT_EQ(PresetValue(*tools, 6, "CullMinPixelSize"), "9");
  // Names and values are checked separately, since the store keeps them apart and either could be
  // written without the other.
  EXPECT_EQ(VisQualityRepository::GetOverrideParameters(VisQuality::RenderModeStatic).Size(), 0);
  VisQualityData overrides;
  VisQualityRepository::GetOverrideData(VisQuality::RenderModeStatic, overrides);
  EXPECT_EQ(overrides.GetNbValues(), 0);
}

TEST_F(VisQualityToolsInitializeTest, LockedSettingWithoutTextIsLockedWithThePresetsValue) {
  // Factor code 1 has no text: "AAFactor" keeps the definition's "2", and is still locked.
  Ctrl::SetInfo(Ctrl::CullingMinPixelSize, ZULSettingInfo{0, 1, -1});
  // The culling size is present but not locked, so the list below must hold AAFactor alone.
  Ctrl::SetValue(Ctrl::CullingMinPixelSize, 9u);
  Ctrl::SetInfo(Ctrl::AAFactor, ZULSettingInfo{1, 0, -1});
  Ctrl::SetValue(Ctrl::AAFactor, 1);
  Tools tools = Create("VisQualityToolsStatic");
  tools->Initialize();
  EXPECT_EQ(PresetValue(*tools, 6, "AAFactor"), "2");
  EXPECT_THAT(VisQualityRepository::GetOverrideParameters(VisQuality::RenderModeStatic),
              ElementsAre("AAFactor"));
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("AAFactor"), 1);
  // The override takes its value from preset 6 after reading, so the definition's "2" travels from
  // the file through the preset into the store.
  EXPECT_EQ(OverrideValue(VisQuality::RenderModeStatic, "AAFactor"), "2");
}

TEST_F(VisQualityToolsInitializeTest, WithoutControllerPresetSixStaysAndTwentyOneIsRebuilt) {
  Tools tools = Create("VisQualityToolsStatic");
  tools->Initialize();
  // The marker reveals whether preset 21 is rebuilt from preset 6 or only patched: a rebuild loses
  // it.
  tools->ModifyPreset(VisQuality::PresetCompatibility, Data({{"Marker", "old"}}), "");
  SetControllerSettings();
  // The settings above stay in place while the controller cannot be created. A size of 12 in
  // preset 6 would mean that they were read all the same.
  Ctrl::SetCreationFailure(true);

  tools->SynchronizeWithSettings();
  EXPECT_EQ(PresetValue(*tools, 6, "CullMinPixelSize"), "4");
  EXPECT_EQ(PresetValue(*tools, 21, "Marker"), "<absent>");
  EXPECT_EQ(PresetValue(*tools, 21, "CullMinPixelSize"), "4");
  EXPECT_EQ(PresetValue(*tools, 21, "DLSSMode"), "None");
  EXPECT_EQ(VisQualityRepository::GetOverrideParameters(VisQuality::RenderModeStatic).Size(), 0);
}

TEST_F(VisQualityToolsInitializeTest, ReleasedToolsAreNoLongerSynchronised) {
  Tools released = Create("VisQualityToolsStatic");
  Tools kept = Create("VisQualityToolsDynamic");
  released->Initialize();
  kept->Initialize();
  // Destroying the tools must also end their subscription, or the modification below would call
  // into a dead object.
  released.reset();
  SetControllerSettings();
  ASSERT_NE(Repository(), nullptr);

  // One notification, not two: the remaining subscriber is the dynamic tools, whose own culling
  // setting is 20.
  EXPECT_EQ(Repository()->Modify("Viewer.Culling", "20"), 1);
  EXPECT_EQ(PresetValue(*kept, 6, "CullMinPixelSize"), "20");
}

TEST_F(VisQualityToolsInitializeTest, WithoutRepositoryTheToolsNeverSynchroniseAgain) {
  // The repository is missing only during Initialize. Making it available again does not help,
  // because subscribing is not retried later.
  ZULSettingRepository::SetAvailable(false);
  Tools tools = Create("VisQualityToolsStatic");
  tools->Initialize();
  ZULSettingRepository::SetAvailable(true);
  SetControllerSettings();
  ASSERT_NE(Repository(), nullptr);

  EXPECT_EQ(Repository()->Modify("Viewer.Culling", "20"), 0);
  EXPECT_EQ(PresetValue(*tools, 6, "CullMinPixelSize"), "4");
}

TEST_F(VisQualityToolsInitializeTest, InactiveUserPresetIsRemovedAndAnAbsentOneStaysAbsent) {
  Tools tools = Create("VisQualityToolsStatic");
  // Preset 30 is put in by hand and has no entry in the store, so it counts as inactive.
  // UpdateCustomPreset is called directly, without Initialize.
  tools->ModifyPreset(static_cast<VisQuality::PresetID>(30), Data({{"Shadows", "true"}}), "");
  tools->UpdateCustomPreset(static_cast<VisQuality::PresetID>(30), VisQuality::RenderModeStatic);
  // Removing a preset that was never there must be harmless and must not create an empty one.
  tools->UpdateCustomPreset(static_cast<VisQuality::PresetID>(27), VisQuality::RenderModeStatic);
  EXPECT_FALSE(tools->IsPresetDefined(static_cast<VisQuality::PresetID>(30)));
  EXPECT_FALSE(tools->IsPresetDefined(static_cast<VisQuality::PresetID>(27)));
}

}  // namespace
