// Tools objects created, initialised and released on one thread while another modifies the
// settings repository, whose notification runs SynchronizeWithSettings of the subscribed tools:
// a release during a running notification must wait for it, and GetTools must never answer an
// object being destroyed. Part of the unit tests (so of the AddressSanitizer run) and built alone
// under ThreadSanitizer by scripts/tsan.sh.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "VisQualityTools.h"
#include "VisQualityToolsStatic.h"
#include "VisQualityTools_testing.h"
#include "ZULSettingRepository.h"

namespace {

TEST(VisQualityToolsReleaseTest, ReleaseDuringTheRepositoryNotificationWaitsForIt) {
  setenv("ZULGraphicPath", VQM_SOURCE_DIR "/tools/testdata", 1);
  ZULSettingRepository* repository =
      ZULSettingRepository::GetRepository("VisualizationRepository", 0, 1, nullptr);
  ASSERT_NE(repository, nullptr);
  std::atomic<bool> done{false};
  std::thread modifier([&] {
    // The answer of GetTools is not used: the other thread owns the object and may release it
    // at any time; the registry is exercised while objects come and go.
    while (!done) {
      repository->Modify("Quality", "changed");
      VisQualityTools::GetTools(VisQuality::RenderModeStatic);
    }
  });
  for (int i = 0; i < 200; ++i) {
    auto* tools = new VisQualityToolsStatic();
    ASSERT_NE(tools, nullptr);
    tools->Initialize();
    tools->Release();
  }
  done = true;
  modifier.join();
  EXPECT_EQ(VisQualityTools::GetTools(VisQuality::RenderModeStatic), nullptr);
  unsetenv("ZULGraphicPath");
}

TEST(VisQualityToolsReleaseTest, ACallbackMayReleaseItsOwnToolsObject) {
  ZULSettingRepository* repository =
      ZULSettingRepository::GetRepository("VisualizationRepository", 0, 1, nullptr);
  ASSERT_NE(repository, nullptr);
  // The subscription of a tools object that is released from within a notification of its own.
  struct SelfReleasing : VisQualityToolsStatic {
    void SynchronizeWithSettings() override {
      VisQualityToolsStatic::SynchronizeWithSettings();
      if (armed && !released.exchange(true)) Release();
    }
    bool armed = false;
    std::atomic<bool> released{false};
  };
  auto* tools = new SelfReleasing();
  tools->Initialize();
  tools->armed = true;
  EXPECT_EQ(repository->Modify("Quality", "first"), 1);
  EXPECT_EQ(repository->Modify("Quality", "second"), 0) << "the released object is not called";
  EXPECT_EQ(VisQualityTools::GetTools(VisQuality::RenderModeStatic), nullptr);
}

}  // namespace
