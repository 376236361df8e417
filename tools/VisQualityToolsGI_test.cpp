/*
 * Checks which parameters the global-illumination tools disable and which presets they take over,
 * using VisQualityToolsGIStatic as the concrete class. The outcome of an initialisation depends on
 * process-wide state: the graphics card, the main recorder, environment variables and the settings
 * repository. The fixture therefore brings these to a known state first, and a test sets what it
 * needs before it calls Initialized. Tests that touch the batch-test flag run in child processes,
 * because the flag keeps its first value for the life of a process.
 */
#include "VisQualityToolsGI.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "VisQualityRepository.h"
#include "VisQualityToolsGIStatic.h"
#include "VisQualityTools_testing.h"
#include "ZULGraphicCard.h"
#include "ZULRecord.h"
#include "ZULVizVisualizationSettingCtrl.h"

namespace {

using Ctrl = ZULVizVisualizationSettingCtrl;

// Initialised GI tools read from tools/testdata.
Tools Initialized() {
  Tools tools(new VisQualityToolsGIStatic);
  tools->Initialize();
  return tools;
}

// Whether both vendor-dependent parameters are disabled; fails the test when only one is.
bool DenoiserDisabled(VisQualityToolsImpl& tools) {
  const bool denoiser = tools.IsParamDisabled("Denoiser");
  EXPECT_EQ(tools.IsParamDisabled("StartIteration"), denoiser);
  // "Iterations" serves as a control: it shows that the vendor rule does not disable parameters
  // beyond its two.
  EXPECT_FALSE(tools.IsParamDisabled("Iterations"));
  return denoiser;
}

class VisQualityToolsGITest : public ::testing::Test {
 protected:
  VisQualityToolsGITest() {
    std::setlocale(LC_ALL, "C");
    VisQualityRepository::Reset();
    Ctrl::Reset();
    ZULRecord::SetMain(nullptr);
    ZULResetGraphicCard();
    unsetenv("UVT_LOG_NAME");
    unsetenv("DENOISER_BATCH_TEST");
    setenv("ZULGraphicPath", VQM_SOURCE_DIR "/tools/testdata", 1);
    // In this style the child process starts the test program anew and runs only the one test. A
    // plain fork would inherit a batch-test flag that an earlier test had already caused to be
    // decided.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  ~VisQualityToolsGITest() override {
    ZULRecord::SetMain(nullptr);
    ZULResetGraphicCard();
    VisQualityRepository::Reset();
    unsetenv("ZULGraphicPath");
  }
};

// The whole vendor text has to match, including case: "nvidia" and "NVIDIA Corporation" count as
// other vendors.
TEST_F(VisQualityToolsGITest, DenoiserIsDisabledOnEveryVendorButNvidia) {
  static const struct {
    const char* vendor;
    bool disabled;
  } kCases[] = {
      {"NVIDIA", false}, {"AMD", true}, {"nvidia", true}, {"NVIDIA Corporation", true}, {"", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.vendor);
    ZULSetGraphicCardVendor(c.vendor);
    Tools tools = Initialized();
    EXPECT_EQ(DenoiserDisabled(*tools), c.disabled);
  }
}

TEST_F(VisQualityToolsGITest, WithoutAVendorNameTheVendorIdentifierDecides) {
  static const struct {
    EVendorID id;
    bool disabled;
  } kCases[] = {{VendorNVIDIA, false}, {VendorIntel, true}, {VendorAMD, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.id);
    ZULSetGraphicCardVendorID(c.id);
    Tools tools = Initialized();
    EXPECT_EQ(DenoiserDisabled(*tools), c.disabled);
  }
}

TEST_F(VisQualityToolsGITest, UnderTheRecorderNothingIsDisabledAndThePresetsStillLoad) {
  static const struct {
    int replay;
    int capture;
    bool disabled;
  } kCases[] = {
      {1, 0, false},
      {0, 1, false},
      {0, 0, true},
  };
  ZULSetGraphicCardVendor("AMD");
  // The first and the last stored preset are both filled, so that a loop stopping short at either
  // end of the range would be noticed.
  VisQualityRepository::SetPresetData(VisQuality::PresetStored1, VisQuality::RenderModeGIStatic,
                                      [] {
                                        VisQualityData data;
                                        data.SetValue("Iterations", "50");
                                        return data;
                                      }());
  VisQualityRepository::SetIsActive(VisQuality::PresetStored1, VisQuality::RenderModeGIStatic, 1);
  VisQualityData last;
  last.SetValue("Iterations", "60");
  VisQualityRepository::SetPresetData(VisQuality::PresetStored10, VisQuality::RenderModeGIStatic,
                                      last);
  VisQualityRepository::SetIsActive(VisQuality::PresetStored10, VisQuality::RenderModeGIStatic, 1);
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "replay " << c.replay << " capture " << c.capture);
    ZULRecord recorder(c.replay, c.capture);
    ZULRecord::SetMain(&recorder);
    Tools tools = Initialized();
    // The recorder is a local object of this pass, so the global pointer to it must be cleared
    // before it goes out of scope. The tools look at it only while they initialise, so the checks
    // below can run without it.
    ZULRecord::SetMain(nullptr);
    EXPECT_EQ(DenoiserDisabled(*tools), c.disabled);
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetStored1, "Iterations"), "50");
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetStored10, "Iterations"), "60");
    // For this render mode the custom preset falls back to its own entry in the preset list, not
    // to the settings preset as in the native modes.
    EXPECT_EQ(PresetValue(*tools, VisQuality::PresetCustom, "Iterations"), "500");
  }
}

// The batch-test flag is decided once per process, so each case runs in a fresh one.
TEST_F(VisQualityToolsGITest, TestHarnessWithoutDenoiserBatchTestDisablesNothing) {
  // The child reports through its exit code, where 0 means that nothing was disabled. Its
  // environment changes do not reach the parent process.
  EXPECT_EXIT(
      {
        ZULSetGraphicCardVendor("AMD");
        setenv("UVT_LOG_NAME", "run.log", 1);
        Tools tools = Initialized();
        std::exit(DenoiserDisabled(*tools) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(VisQualityToolsGITest, DenoiserBatchTestKeepsTheVendorRule) {
  // With both variables present IsBatchTest is false, so the vendor rule applies. The exit codes
  // are the reverse of the preceding test: 0 now means disabled.
  EXPECT_EXIT(
      {
        ZULSetGraphicCardVendor("AMD");
        setenv("UVT_LOG_NAME", "run.log", 1);
        setenv("DENOISER_BATCH_TEST", "", 1);
        Tools tools = Initialized();
        std::exit(DenoiserDisabled(*tools) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(VisQualityToolsGITest, BatchTestFlagIsTakenWhenFirstReachedAndKept) {
  // The first initialisation leaves the flag undecided, since IsRecording is evaluated before
  // IsBatchTest. The second decides it as true while the variable is set, and the third still sees
  // true after the variable is removed, so both later results must be "not disabled" although the
  // card is "AMD".
  EXPECT_EXIT(
      {
        ZULSetGraphicCardVendor("AMD");
        // Under the recorder the initialisation stops before the flag is looked at.
        ZULRecord recorder(1, 0);
        ZULRecord::SetMain(&recorder);
        Initialized();
        ZULRecord::SetMain(nullptr);
        setenv("UVT_LOG_NAME", "run.log", 1);
        const bool first = DenoiserDisabled(*Initialized());
        unsetenv("UVT_LOG_NAME");
        const bool second = DenoiserDisabled(*Initialized());
        std::exit(!first && !second ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(VisQualityToolsGITest, SynchronisationWritesNoPresetOverrideOrLock) {
  // Gives the controller a setting that could be read, so that the empty results below come from
  // the tools not reading it and not from a lack of settings.
  Ctrl::SetInfo(Ctrl::TransparencyMode, ZULSettingInfo{1, 0, -1});
  Ctrl::SetValue(Ctrl::TransparencyMode, 4);
  ZULSetGraphicCardVendor("NVIDIA");
  Tools tools = Initialized();
  tools->SynchronizeWithSettings();
  EXPECT_FALSE(tools->IsPresetDefined(VisQuality::PresetSettings));
  EXPECT_FALSE(tools->IsPresetDefined(VisQuality::PresetCompatibility));
  EXPECT_EQ(VisQualityRepository::GetOverrideParameters(VisQuality::RenderModeGIStatic).Size(), 0);
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("TranspMode"), 0);
}

TEST_F(VisQualityToolsGITest, StoredPresetsComeFromModeFourAndInactiveOnesStay) {
  // Not initialised on purpose: the list then holds only what this test puts in, without presets
  // from the definition file or the store.
  Tools tools(new VisQualityToolsGIStatic);
  VisQualityData stored;
  stored.SetValue("Iterations", "70");
  tools->ModifyPreset(VisQuality::PresetStored1, stored, "");
  VisQualityRepository::SetPresetData(VisQuality::PresetStored10, VisQuality::RenderModeStatic,
                                      stored);
  // Active under the static mode only. Mode 4 has no active tenth preset, so nothing may appear
  // for it, while the first preset, inactive in the store, keeps the "70" set by hand.
  VisQualityRepository::SetIsActive(VisQuality::PresetStored10, VisQuality::RenderModeStatic, 1);

  tools->UpdateStoredPresets();
  EXPECT_EQ(PresetValue(*tools, VisQuality::PresetStored1, "Iterations"), "70");
  EXPECT_FALSE(tools->IsPresetDefined(VisQuality::PresetStored10));
}

}  // namespace
