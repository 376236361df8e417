// A linking host's view of what each render mode's tools read from the setting controller and
// push to the viewer, of the global-illumination tools, and of the settings store's round trips.
#include <cstdlib>
#include <string>

#include <VisQualityHost/VisQualityRepository.h>
#include <VisQualityHost/ZULGraphicCard.h>
#include <VisQualityHost/ZULRecord.h>
#include <VisQualityHost/ZULSettingInfo.h>
#include <VisQualityHost/ZULSettingRepository.h>
#include <VisQualityHost/ZULVizViewer.h>
#include <VisQualityHost/ZULVizVisualizationSettingCtrl.h>

#include "Linked_testing.h"

namespace {

using Ctrl = ZULVizVisualizationSettingCtrl;
// The info that the tests here pass to SetInfo for each setting they use; the value itself is set
// separately with SetValue.
const ZULSettingInfo kPresent{0, 1, -1};

class Controller : public ::testing::Test {
 protected:
  // The repository and the controller hold static state that outlives a fixture object, so it is
  // cleared before each test and again afterwards for whatever runs next in the process.
  Controller() { Reset(); }
  ~Controller() override { Reset(); }
  static void Reset() {
    VisQualityRepository::Reset();
    Ctrl::Reset();
  }
  // Preset 6 of a new tools object of className, initialised with the controller as set.
  static VisQualityData Settings(const char* className) {
    // Each call builds new tools, so a test can change the controller and call again to see the
    // effect; data returned earlier does not follow the change.
    VisQualityData data;
    Initialized(className)->GetPresetData(VisQuality::PresetSettings, data, "");
    return data;
  }

  GraphicFolder _folder;
};

TEST_F(Controller, TheNativeToolsReadTheFactorAndTransparencyCodesAsTheirTexts) {
  Ctrl::SetInfo(Ctrl::AAFactor, kPresent);
  Ctrl::SetInfo(Ctrl::TransparencyMode, kPresent);
  // A null text means that the code is tried but its result is not checked, as for factor code 1
  // and transparency codes 8 and 9. The factor does not grow steadily with the code: 5 gives 8, 6
  // gives 2 and 7 gives 4.
  const struct {
    int code;
    const char* factor;
    const char* transparency;
  } kCases[] = {
      {0, "None", "ScreenDoor"},
      {1, nullptr, "AlphaBlendingWithSort"},
      {2, "2", "WeightedAverage"},
      {3, "4", "OrderIndependant"},
      {4, "8", "OrderIndependant"},
      {5, "8", "AlphaBlendingNoSort"},
      {6, "2", "OrderIndependantWithColor"},
      {7, "4", "RTRefractions"},
      {8, "8", nullptr},
      {9, "8", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    // Both settings get the same number in one pass, though they are read through different
    // tables: code 3 must come out as factor 4 and as OrderIndependant.
    Ctrl::SetValue(Ctrl::AAFactor, c.code);
    Ctrl::SetValue(Ctrl::TransparencyMode, c.code);
    const VisQualityData settings = Settings("VisQualityToolsStatic");
    if (c.factor) {
      EXPECT_EQ(Value(settings, "AAFactor"), c.factor);
    }
    if (c.transparency) {
      EXPECT_EQ(Value(settings, "TranspMode"), c.transparency);
    }
  }
}

TEST_F(Controller, EachModeReadsItsOwnSettings) {
  // The native and the dynamic settings get different values, 3 against 9 and 1.5 against 0.25, so
  // that tools reading the wrong group show up. The fractions are exact in binary, which keeps
  // their texts short.
  Ctrl::SetInfo(Ctrl::CullingMinPixelSize, kPresent);
  Ctrl::SetValue(Ctrl::CullingMinPixelSize, 3u);
  Ctrl::SetInfo(Ctrl::LODQuality, kPresent);
  Ctrl::SetValue(Ctrl::LODQuality, 1.5f);
  Ctrl::SetInfo(Ctrl::AAOnAmbientOcclusion, kPresent);
  Ctrl::SetValue(Ctrl::AAOnAmbientOcclusion, true);
  Ctrl::SetInfo(Ctrl::AAFactor, kPresent);
  Ctrl::SetValue(Ctrl::AAFactor, 3);
  Ctrl::SetInfo(Ctrl::DynamicCullingMinPixelSize, kPresent);
  Ctrl::SetValue(Ctrl::DynamicCullingMinPixelSize, 9u);
  Ctrl::SetInfo(Ctrl::DynamicLODQuality, kPresent);
  Ctrl::SetValue(Ctrl::DynamicLODQuality, 0.25f);
  Ctrl::SetInfo(Ctrl::DynamicOutline, kPresent);
  Ctrl::SetValue(Ctrl::DynamicOutline, false);
  Ctrl::SetInfo(Ctrl::DynamicAA, kPresent);
  Ctrl::SetValue(Ctrl::DynamicAA, true);

  for (const char* className : {"VisQualityToolsStatic", "VisQualityToolsVR"}) {
    SCOPED_TRACE(className);
    const VisQualityData native = Settings(className);
    EXPECT_EQ(Value(native, "CullMinPixelSize"), "3");
    EXPECT_EQ(Value(native, "LODQuality"), "1.5");
    // The controller holds code 3, which stands for the text 4 in the table of the test above.
    EXPECT_EQ(Value(native, "AAFactor"), "4");
    EXPECT_EQ(Value(native, "UseAAOnSSAO"), "true");
    // DynamicOutline was set to false, so a native tool that read it would show false here instead
    // of no value.
    EXPECT_EQ(Value(native, "AllowOutline"), "<absent>");
  }
  VisQualityData dynamic = Settings("VisQualityToolsDynamic");
  EXPECT_EQ(Value(dynamic, "CullMinPixelSize"), "9");
  EXPECT_EQ(Value(dynamic, "LODQuality"), "0.25");
  EXPECT_EQ(Value(dynamic, "AAFactor"), "4") << "anti-aliasing on: the native factor";
  EXPECT_EQ(Value(dynamic, "UseAAOnSSAO"), "true");
  EXPECT_EQ(Value(dynamic, "AllowOutline"), "false");

  // Only the dynamic switch changes; the native factor code stays 3 and AAOnAmbientOcclusion stays
  // true. Both results below must therefore come from the switch overruling the native settings.
  Ctrl::SetValue(Ctrl::DynamicAA, false);
  dynamic = Settings("VisQualityToolsDynamic");
  EXPECT_EQ(Value(dynamic, "AAFactor"), "None") << "anti-aliasing off";
  EXPECT_EQ(Value(dynamic, "UseAAOnSSAO"), "false");

  EXPECT_EQ(Value(Settings("VisQualityToolsGIStatic"), "CullMinPixelSize"), "<absent>")
      << "the global-illumination tools read no controller";
}

TEST_F(Controller, TheSettingsStoreGivesBackWhatItWasGiven) {
  const auto mode = VisQuality::RenderModeDynamic;
  ZULListValZULUnicodeString names;
  names.Append("AAFactor");
  // Override names and data are kept for each render mode, so the names set for the dynamic mode
  // must not appear under the VR mode checked below.
  VisQualityRepository::SetOverrideParameters(names, mode);
  VisQualityRepository::SetOverrideData(mode, Data({{"AAFactor", "2"}}));
  VisQualityRepository::SetParamOverrideLock(1, "AAFactor");
  EXPECT_EQ(Joined(VisQualityRepository::GetOverrideParameters(mode)), "AAFactor");
  EXPECT_EQ(VisQualityRepository::GetOverrideParameters(VisQuality::RenderModeVR).Size(), 0);
  // The data starts with an entry of its own to show that GetOverrideData adds to what it is given
  // and does not replace it.
  VisQualityData overrides = Data({{"Kept", "yes"}});
  VisQualityRepository::GetOverrideData(mode, overrides);
  EXPECT_EQ(Value(overrides, "AAFactor"), "2");
  EXPECT_EQ(Value(overrides, "Kept"), "yes");
  // The lock is looked up by parameter name alone, without a render mode.
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("AAFactor"), 1);

  EXPECT_EQ(VisQualityRepository::IsCustomPresetSet(mode), 0);
  VisQualityRepository::SetCustomPresetData(mode, VisQuality::PresetCustom, Data({{"A", "1"}}));
  EXPECT_NE(VisQualityRepository::IsCustomPresetSet(mode), 0);
  VisQualityData custom;
  VisQualityRepository::GetCustomPresetData(mode, custom, VisQuality::PresetCustom);
  EXPECT_EQ(Value(custom, "A"), "1");
  VisQualityRepository::SetPresetData(VisQuality::PresetStored1, mode, Data({{"B", "2"}}));
  // Storing a preset does not make it active; that takes a separate SetIsActive call, as the test
  // of the stored GI presets makes.
  EXPECT_EQ(VisQualityRepository::GetIsActive(VisQuality::PresetStored1, mode), 0);
  EXPECT_EQ(Value(VisQualityRepository::GetPresetData(VisQuality::PresetStored1, mode), "B"), "2");

  ZULSettingRepository* repository =
      ZULSettingRepository::GetRepository("VisualizationRepository", 0, 1, nullptr);
  // A fatal check, because the pointer is used on the next line.
  ASSERT_NE(repository, nullptr);
  repository->Modify("Setting", "value");
  std::string value;
  EXPECT_TRUE(repository->GetValue("Setting", value));
  EXPECT_EQ(value, "value");
  // An unknown repository name is answered with null, not with a new repository.
  EXPECT_EQ(ZULSettingRepository::GetRepository("OtherRepository", 0, 1, nullptr), nullptr);
}

TEST_F(Controller, EachModePushesItsPartOfTheQualityToTheViewer) {
  const VisQualityData quality = Data({{"CullMinPixelSize", "4"}, {"LODQuality", "2"}});
  // Static tools set the static level, and both levels when linked, but nothing in virtual
  // reality. VR tools set both levels, and only in virtual reality. Dynamic tools set the dynamic
  // level unless the modes are linked, when the static tools do it for them. GI tools set neither.
  const struct {
    const char* className;
    bool inVirtualReality;
    bool linked;
    int staticLevel;
    int dynamicLevel;
  } kCases[] = {
      {"VisQualityToolsStatic", false, false, 4, 0},
      {"VisQualityToolsStatic", false, true, 4, 4},
      {"VisQualityToolsStatic", true, false, 0, 0},
      {"VisQualityToolsVR", false, false, 0, 0},
      {"VisQualityToolsVR", true, false, 4, 4},
      {"VisQualityToolsDynamic", false, false, 0, 4},
      {"VisQualityToolsDynamic", false, true, 0, 0},
      {"VisQualityToolsGIStatic", false, false, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.className) + (c.inVirtualReality ? " in VR" : "") +
                 (c.linked ? " linked" : ""));
    // New tools and a new viewer for each case keep the levels and the redraw count of one case
    // out of the next.
    Tools tools = Initialized(c.className);
    ZULVizViewer viewer(false);
    viewer.SetInVirtualReality(c.inVirtualReality);
    // The link is set on the static mode in each case, also when the dynamic tools are the ones
    // applied, since they have to respect it too.
    viewer.GetSupport()->GetLetter()->SetRenderModeLinked(VisQuality::RenderModeStatic, c.linked);
    tools->ApplyQuality(&viewer, VisQuality::PresetHigh, quality);
    EXPECT_EQ(viewer.GetStaticQualityLevel(), c.staticLevel);
    EXPECT_EQ(viewer.GetDynamicQualityLevel(), c.dynamicLevel);
    // The quality is looked up under the tools' own render mode and must be there even where both
    // levels stay 0, as for the GI tools.
    EXPECT_FALSE(viewer.GetSupport()->GetLetter()->GetCurrentQuality(tools->GetRenderMode()) !=
                 quality)
        << "stored in every case";
    // One redraw is expected whether the call changed two levels, one or none.
    EXPECT_EQ(viewer.GetRedrawCount(), 1);
  }
}

TEST_F(Controller, TheGIToolsKeepTheDenoiserForNVIDIAAndTheirOwnStoredPresets) {
  // The file itself defines Stored4 with the denoiser AI, while the repository below gets an
  // active Stored1 with None. The two values differ, so each check shows which source a preset
  // came from.
  _folder.GIDefinitions(R"(
    <Param Name="Denoiser" Type="Enum" Range="None;AI"/>
    <Param Name="StartIteration" Type="Int" Range="0-100"/>
    <PresetDef Name="Stored4" Denoiser="AI"/>)");
  VisQualityRepository::SetPresetData(VisQuality::PresetStored1, VisQuality::RenderModeGIStatic,
                                      Data({{"Denoiser", "None"}}));
  // Without this the stored data would be present but inactive, and the check of Stored1 below is
  // about an active one.
  VisQualityRepository::SetIsActive(VisQuality::PresetStored1, VisQuality::RenderModeGIStatic, 1);
  // The vendor is compared with case: "nvidia" disables the parameters just as "AMD" does.
  const struct {
    const char* vendor;
    bool disabled;
  } kCases[] = {{"NVIDIA", false}, {"AMD", true}, {"nvidia", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.vendor);
    ZULSetGraphicCardVendor(c.vendor);
    Tools tools = Initialized("VisQualityToolsGIStatic");
    EXPECT_EQ(tools->IsParamDisabled("Denoiser"), c.disabled);
    // StartIteration is disabled and enabled together with the denoiser.
    EXPECT_EQ(tools->IsParamDisabled("StartIteration"), c.disabled);
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetStored1, "Denoiser"), "None");
    // The number 12 reaches the file's Stored4, the only preset there with AI; nothing was stored
    // or activated for it in the repository.
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetID(12), "Denoiser"), "AI")
        << "an inactive stored preset of the file stays";
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetSettings, ""), "<no preset>")
        << "no base presets are made";
  }
  // The recorder must be registered before the tools are initialised. With the vendor AMD, which
  // disabled the denoiser in the loop above, the parameter now has to stay enabled.
  ZULRecord recorder(0, 1);
  ZULRecord::SetMain(&recorder);
  ZULSetGraphicCardVendor("AMD");
  EXPECT_FALSE(Initialized("VisQualityToolsGIStatic")->IsParamDisabled("Denoiser"))
      << "while a recording is captured";
  // The recorder is a local object, so it is unregistered before it goes out of scope. The vendor
  // is reset here as well, because the fixture's Reset does not name either of them.
  ZULRecord::SetMain(nullptr);
  ZULResetGraphicCard();
}

TEST_F(Controller, ATestHarnessRunFixesTheGraphicsIdentityAndKeepsTheDenoiserUnlessItIsTested) {
  // The Harness parameter sits in a group for one GPU name and vendor, so its presence in the
  // parameter list shows that the tools took on the harness identity.
  _folder.Definitions(
      R"(<GPUGroup GPUs="UVT_GPU" GPUVendors="uvt"><Param Name="Harness" Type="Bool"/></GPUGroup>)");
  _folder.GIDefinitions(R"(<Param Name="Denoiser" Type="Enum" Range="None;AI"/>)");
  // With the vendor AMD the denoiser is normally disabled. UVT_LOG_NAME alone keeps it enabled,
  // adding DENOISER_BATCH_TEST disables it again, and DENOISER_BATCH_TEST without a log name
  // changes nothing.
  const struct {
    const char* logName;
    const char* batchTest;
    bool harness;
    bool disabled;
  } kCases[] = {
      {nullptr, nullptr, false, true},
      {"run.log", nullptr, true, false},
      {"run.log", "1", true, true},
      {nullptr, "1", false, true},
  };
  // A check that failed inside the child would not reach this process, so the child folds both
  // comparisons into its exit code, 0 when they hold. Its changes to the environment and the
  // vendor end with it.
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.logName ? "UVT_LOG_NAME" : "") + " " +
                 (c.batchTest ? "DENOISER_BATCH_TEST" : ""));
    // Both are fixed once per process: each case in a child.
    EXPECT_EXIT(
        {
          unsetenv("VisQualityGPUName");
          unsetenv("VisQualityGPUVendor");
          c.logName ? setenv("UVT_LOG_NAME", c.logName, 1) : unsetenv("UVT_LOG_NAME");
          c.batchTest ? setenv("DENOISER_BATCH_TEST", c.batchTest, 1)
                      : unsetenv("DENOISER_BATCH_TEST");
          ZULSetGraphicCardVendor("AMD");
          const bool harness =
              Initialized("VisQualityToolsStatic")->GetParamList().GetType("Harness") !=
              VisQuality::ParamTypeNone;
          const bool disabled = Initialized("VisQualityToolsGIStatic")->IsParamDisabled("Denoiser");
          std::exit(harness == c.harness && disabled == c.disabled ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
