// Applying a quality to the viewer with each of the four tools classes: what reaches the
// viewer's support and letter, in which order, and when the recomputations are requested.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "VisQualityToolsImpl.h"
#include "VisQualityTools_testing.h"
#include "ZULEventSubscriber.h"
#include "ZULVizViewer.h"

namespace {

using ::testing::ElementsAreArray;
using Calls = std::vector<std::string>;

// Level 3, value 0.5, transparency code 2, shadows on, soft filtering (1), high quality (2).
VisQualityData Quality() {
  // In the expected calls LODQuality becomes the first argument and CullMinPixelSize the second,
  // as in "SetStaticQuality(0.5, 3)".
  VisQualityData data;
  data.SetValue("CullMinPixelSize", "3");
  data.SetValue("LODQuality", "0.5");
  data.SetValue("TranspMode", "WeightedAverage");
  data.SetValue("Shadows", "true");
  data.SetValue("ShadowFiltering", "Soft");
  data.SetValue("ShadowQuality", "High");
  return data;
}

// The order matters, since the recorded calls are compared one by one: shadow filtering comes
// before the shadow record, and the static quality comes last.
const Calls kNative = {"CustomizeShadowFiltering(1, 2)", "SetShadowsInfo(true)",
                       "SetTransparencyInfo(2)", "InvalidInfiniteEnv(1)",
                       "SetStaticQuality(0.5, 3)"};
const Calls kDynamic = {"SetDynamicQuality(0.5, 3)"};
const Calls kRecompute = {"SetUpdatePassAlgoFlag(1)", "SetUpdateSpritesMapsFlag(1)",
                          "InvalidateIntrospectionType()", "ComputeDeferredDraw()"};

// Appends the parts in the order given; an empty part adds nothing, which lets the expected
// sequence leave out steps by passing an empty list.
Calls Concat(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Remembers how often the viewer had redrawn when VIEWER_QUALITY_CHANGED reached it.
class QualityListener : public ZULEventSubscriber {
 public:
  // Keeps a reference to the viewer and reads it in the callback, so the viewer has to be declared
  // before the listener and live longer.
  explicit QualityListener(ZULVizViewer& viewer) : _viewer(viewer) {
    AddCallback(viewer.GetCallbackManager(), ZULVizViewer::VIEWER_QUALITY_CHANGED(),
                &QualityListener::OnQualityChanged, nullptr);
  }
  // Adds one entry per notification, so the size of the list tells how many arrived and the
  // entries tell when.
  void OnQualityChanged() { redrawsSeen.push_back(_viewer.GetRedrawCount()); }
  std::vector<int> redrawsSeen;

 private:
  ZULVizViewer& _viewer;
};

class VisQualityToolsApplyQualityTest : public ::testing::Test {
 protected:
  // Gives the C library a point as decimal separator, as in the text "0.5" used here. The setting
  // is process-wide and is not put back afterwards.
  VisQualityToolsApplyQualityTest() { std::setlocale(LC_ALL, "C"); }
};

// The static class pushes the native calls outside VR only, and the dynamic ones too when linked;
// the dynamic class pushes unless linked, even in VR; the VR class pushes in VR only, with a
// second dynamic call when linked; the GI class pushes nothing. Recomputation does not follow the
// push: a static quality applied in VR pushes nothing and still recomputes, while one that is
// already current is pushed without recomputing.
TEST_F(VisQualityToolsApplyQualityTest, PushesPerClassAndRecomputesOnlyWhenAStateChanged) {
  static const struct {
    const char* className;
    bool inVR;
    bool linked;
    bool alreadyCurrent;
    Calls push;
    bool recompute;
  } kCases[] = {
      {"VisQualityToolsStatic", false, false, false, kNative, true},
      {"VisQualityToolsStatic", false, true, false, Concat({kNative, kDynamic}), true},
      {"VisQualityToolsStatic", true, false, false, {}, true},
      {"VisQualityToolsStatic", false, false, true, kNative, false},
      {"VisQualityToolsDynamic", false, false, false, kDynamic, true},
      {"VisQualityToolsDynamic", false, true, false, {}, true},
      {"VisQualityToolsDynamic", true, false, true, kDynamic, false},
      // The VR and GI records are neither the static nor the dynamic state of the letter.
      {"VisQualityToolsVR", true, false, false, Concat({kNative, kDynamic}), false},
      {"VisQualityToolsVR", true, true, false, Concat({kNative, kDynamic, kDynamic}), false},
      {"VisQualityToolsVR", false, true, false, {}, false},
      {"VisQualityToolsGIStatic", false, false, false, {}, false},
      {"VisQualityToolsGIStatic", true, true, true, {}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.className << " vr=" << c.inVR << " linked=" << c.linked
                                      << " current=" << c.alreadyCurrent);
    Tools tools = Create(c.className);
    ASSERT_NE(tools, nullptr);
    // The letter keeps its current quality per render mode, so the seeding and the checks below
    // must use the mode of the class under test.
    const VisQuality::RenderMode mode = tools->GetRenderMode();
    ZULVizViewer viewer(true);
    l_ZULSupport* letter = viewer.GetSupport()->GetLetter();
    viewer.SetInVirtualReality(c.inVR);
    // The link is always set on the static mode, whichever class is being tested; the dynamic and
    // VR rows depend on it as well.
    letter->SetRenderModeLinked(VisQuality::RenderModeStatic, c.linked);
    // Seeds the same preset and values that are applied below, so that applying them changes no
    // state.
    if (c.alreadyCurrent) letter->SetCurrentQuality(mode, VisQuality::PresetHigh, Quality(), 1);
    // Drops the calls made by the setup; otherwise the seeding SetCurrentQuality would stand in
    // front of the expected ones.
    viewer.ClearCalls();

    tools->ApplyQuality(&viewer, VisQuality::PresetHigh, Quality());

    // A GI mode whose quality changes asks for the sprite maps before the new quality is stored,
    // and has none of the later recompute calls.
    const bool spriteFirst = VisQuality::IsGIRenderMode(mode) && !c.alreadyCurrent;
    // The lock calls surround the push and appear even when it is empty. For the linked dynamic
    // row the sequence is SetCurrentQuality, lock, unlock, the four recompute calls and Redraw.
    const Calls want = Concat(
        {spriteFirst ? Calls{"SetUpdateSpritesMapsFlag(1)"} : Calls{},
         {"SetCurrentQuality(" + std::to_string(mode) + ", 4, 1)", "LockModifiedPresetEvent(true)"},
         c.push,
         {"LockModifiedPresetEvent(false)"},
         c.recompute ? kRecompute : Calls{},
         {"Redraw()"}});
    // Matches the whole list in order, so an extra call fails the test just as a missing one does.
    EXPECT_THAT(viewer.GetCalls(), ElementsAreArray(want));
    EXPECT_EQ(letter->GetCurrentQuality(mode), Quality());
    EXPECT_EQ(letter->GetCurrentPreset(mode), VisQuality::PresetHigh);
    // A lock left on after the push would stay in force beyond this call.
    EXPECT_FALSE(letter->IsModifiedPresetEventLocked());
    ASSERT_EQ(viewer.GetCallbackManager()->GetDispatched().size(), 1u);
  }
}

TEST_F(VisQualityToolsApplyQualityTest, NativePushKeepsTheOtherFieldsOfTheSupportsRecords) {
  Tools tools = Create("VisQualityToolsStatic");
  ZULVizViewer viewer(true);
  l_ZULSupport* letter = viewer.GetSupport()->GetLetter();
  // Starts from the record the letter already has and changes one field that the quality does not
  // cover; the same is done with the transparency record below.
  VisShadowsInfo shadows = letter->GetShadowsInfo();
  shadows.mapSize = 1024;
  letter->SetShadowsInfo(shadows);
  l_ZULSupport::TransparencyInfo transparency = letter->GetTransparencyInfo();
  transparency.layerCount = 9;
  letter->SetTransparencyInfo(transparency);

  tools->ApplyQuality(&viewer, VisQuality::PresetHigh, Quality());

  // Passes only if the push reads the present record, changes its own fields and writes it back; a
  // record built from scratch would lose the 1024 and the 9.
  const VisShadowsInfo now = letter->GetShadowsInfo();
  EXPECT_TRUE(now.enabled);
  EXPECT_EQ(now.filtering, VisCustomizeShadows::Filtering::Soft);
  EXPECT_EQ(now.quality, VisCustomizeShadows::Quality::High);
  EXPECT_EQ(now.mapSize, 1024);
  EXPECT_EQ(letter->GetTransparencyInfo().mode, 2);
  EXPECT_EQ(letter->GetTransparencyInfo().layerCount, 9);
  // An exact comparison works because 0.5 has an exact binary form.
  EXPECT_EQ(viewer.GetStaticQualityValue(), 0.5f);
  EXPECT_EQ(viewer.GetStaticQualityLevel(), 3);
}

TEST_F(VisQualityToolsApplyQualityTest, NotifiesAfterTheRedrawWithTheViewerAsData) {
  for (const char* className : {"VisQualityToolsStatic", "VisQualityToolsDynamic",
                                "VisQualityToolsVR", "VisQualityToolsGIStatic"}) {
    SCOPED_TRACE(className);
    Tools tools = Create(className);
    ZULVizViewer viewer(true);
    QualityListener listener(viewer);

    tools->ApplyQuality(&viewer, VisQuality::PresetLow, Quality());

    // One entry of value 1 proves two things: a single notification arrived, and the redraw had
    // already happened by then.
    EXPECT_EQ(listener.redrawsSeen, std::vector<int>{1});
    const auto& dispatched = viewer.GetCallbackManager()->GetDispatched();
    ASSERT_EQ(dispatched.size(), 1u);
    EXPECT_EQ(dispatched[0].notification, "VIEWER_QUALITY_CHANGED");
    EXPECT_EQ(dispatched[0].object, nullptr);
    // The viewer travels as the data pointer, compared by address, while the object stays null.
    EXPECT_EQ(dispatched[0].data, &viewer);
  }
}

TEST_F(VisQualityToolsApplyQualityTest, AViewerWithoutCallbackManagerGetsEverythingButTheNotice) {
  Tools tools = Create("VisQualityToolsStatic");
  ZULVizViewer viewer(false);
  tools->ApplyQuality(&viewer, VisQuality::PresetHigh, Quality());
  EXPECT_EQ(viewer.GetRedrawCount(), 1);
  EXPECT_EQ(viewer.GetStaticQualityLevel(), 3);
  // The flag shows that the recompute requests also went out, as no quality was current before the
  // call.
  EXPECT_EQ(viewer.GetSupport()->GetUpdatePassAlgoFlag(), 1);
}

// Nothing is asserted: the test passes when both entry points return normally for a null viewer in
// all four classes.
TEST_F(VisQualityToolsApplyQualityTest, ANullViewerDoesNothing) {
  for (const char* className : {"VisQualityToolsStatic", "VisQualityToolsDynamic",
                                "VisQualityToolsVR", "VisQualityToolsGIStatic"}) {
    SCOPED_TRACE(className);
    Tools tools = Create(className);
    tools->ApplyQuality(nullptr, VisQuality::PresetHigh, Quality());
    tools->UpdateViewer(nullptr, Quality());
  }
}

}  // namespace
