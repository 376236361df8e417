/*
 * Checks the static queries of VisQualityServicesForEditor against a small hand-built parameter
 * list and against overrides written into VisQualityRepository. The fixture holds a reference to a
 * tools object for the static render mode. While it is held, queries for that mode reach its list;
 * once it is released, or for a mode that has none, they answer as for an undefined name. Override
 * questions depend on the repository alone. Tools and repository outlive a single call and are
 * reached through static functions, so the fixture clears both around each test.
 */
#include "VisQualityServicesForEditor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VisQualityRepository.h"
#include "VisQualityToolsImpl.h"
#include "ZULFillDictionary.h"

namespace {

using ::testing::ElementsAre;
using Editor = VisQualityServicesForEditor;

constexpr VisQuality::RenderMode kStatic = VisQuality::RenderModeStatic;

class VisQualityServicesForEditorTest : public ::testing::Test {
 protected:
  VisQualityServicesForEditorTest() { VisQualityRepository::Reset(); }
  ~VisQualityServicesForEditorTest() override {
    // Runs even after a fatal assertion ended the test body, so the tools object cannot answer
    // queries of the next test.
    ReleaseTools();
    VisQualityRepository::Reset();
  }

  // Creates the static tools with a small definition: two groups and five parameters.
  void CreateStaticTools() {
    // dynamic_cast needs a pointer to a polymorphic class, hence the step through ZULBaseUnknown.
    // The result is null when nothing was created or the object is of another class. The reference
    // gained here is given back in ReleaseTools.
    _tools = dynamic_cast<VisQualityToolsImpl*>(
        static_cast<ZULBaseUnknown*>(ZULFillDictionary::Create("VisQualityToolsStatic")));
    // A fatal assertion in a helper returns from the helper only; the test body still carries on,
    // then without tools.
    ASSERT_NE(_tools, nullptr);
    VisQualityParamList& list = _tools->GetParamList();
    list.Add("AntiAliasing", "", VisQuality::ParamTypeGroup, "", "");
    // For an enumeration the fourth text holds the accepted values, split at each semicolon: this
    // one reads back as None, 2, 4 and 8.
    list.Add("AAFactor", "AntiAliasing", VisQuality::ParamTypeEnum, "None;2;4;8", "");
    list.Add("UseAAOnSSAO", "AntiAliasing", VisQuality::ParamTypeBool, "", "");
    list.Add("Detail", "", VisQuality::ParamTypeGroup, "", "");
    // For a slider the last two texts are the range and the soft range: "0-50" reads back as 0 and
    // 50, "2-20" as 2 and 20.
    list.Add("CullMinPixelSize", "Detail", VisQuality::ParamTypeIntSlider, "0-50", "2-20");
    list.Add("LODQuality", "Detail", VisQuality::ParamTypeRealSlider, "0.1-2.5", "0.5-1.5");
    list.Add("Label", "Detail", VisQuality::ParamTypeText, "", "");
    // The marks set from here on differ from the answers for an undefined name, so a query that
    // misses the list or the name cannot pass by chance.
    list.ExpandGroup("AntiAliasing", true);
    list.Disable("AAFactor");
    list.Disable("Label");
    list.Hide("UseAAOnSSAO");
    list.MergeRangeWithPresets("CullMinPixelSize", true);
    list.LinkDynamicToStaticParam("LODQuality", VisQualityParamList::LinkHideIfNotActivated);
  }

  // Clearing the pointer lets a test release early; the destructor's second call then does
  // nothing.
  void ReleaseTools() {
    if (_tools != nullptr) _tools->Release();
    _tools = nullptr;
  }

  // The names marked as overridden and their values are stored by separate calls, so a test can
  // make the two disagree.
  static void SetOverrides(VisQuality::RenderMode mode, const ZULListValZULUnicodeString& names,
                           const VisQualityData& values) {
    VisQualityRepository::SetOverrideParameters(names, mode);
    VisQualityRepository::SetOverrideData(mode, values);
  }

 private:
  VisQualityToolsImpl* _tools = nullptr;
};

TEST_F(VisQualityServicesForEditorTest, ListsGroupsAndParametersOnceInDefinitionOrder) {
  CreateStaticTools();
  EXPECT_THAT(Editor::GetParamList(kStatic),
              ElementsAre("AntiAliasing", "AAFactor", "UseAAOnSSAO", "Detail", "CullMinPixelSize",
                          "LODQuality", "Label"));
  EXPECT_THAT(Editor::GetParamEnumValues("AAFactor", kStatic), ElementsAre("None", "2", "4", "8"));
}

// Each row states all five answers for one name, so a mark that spills over to another name is
// noticed as well as a lost one.
TEST_F(VisQualityServicesForEditorTest, ForwardsTheMarksAndTypesOfTheRenderModesList) {
  static const struct {
    const char* name;
    VisQuality::ParamType type;
    bool expanded;
    bool hidden;
    bool merged;
    VisQualityParamList::ELinkMode link;
  } kCases[] = {
      {"AntiAliasing", VisQuality::ParamTypeGroup, true, false, false, VisQualityParamList::NoLink},
      {"UseAAOnSSAO", VisQuality::ParamTypeBool, false, true, false, VisQualityParamList::NoLink},
      {"CullMinPixelSize", VisQuality::ParamTypeIntSlider, false, false, true,
       VisQualityParamList::NoLink},
      {"LODQuality", VisQuality::ParamTypeRealSlider, false, false, false,
       VisQualityParamList::LinkHideIfNotActivated},
      {"Undefined", VisQuality::ParamTypeNone, false, false, false, VisQualityParamList::NoLink},
  };
  CreateStaticTools();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Editor::GetParamType(c.name, kStatic), c.type);
    EXPECT_EQ(Editor::IsGroupExpanded(c.name, kStatic), c.expanded);
    EXPECT_EQ(Editor::IsParamHidden(c.name, kStatic), c.hidden);
    EXPECT_EQ(Editor::IsParamRangeMergedWithPreset(c.name, kStatic), c.merged);
    EXPECT_EQ(Editor::GetDynamicLinkedToStaticMode(c.name, kStatic), c.link);
  }
}

TEST_F(VisQualityServicesForEditorTest, ForwardsRangesAndSoftRanges) {
  CreateStaticTools();
  // -1 lies outside the ranges defined here, so a call that writes nothing cannot pass.
  int min = -1;
  int max = -1;
  Editor::GetParamRange("CullMinPixelSize", kStatic, min, max);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 50);
  Editor::GetParamSoftRange("CullMinPixelSize", kStatic, min, max);
  EXPECT_EQ(min, 2);
  EXPECT_EQ(max, 20);
  double low = -1.0;
  double high = -1.0;
  Editor::GetParamRange("LODQuality", kStatic, low, high);
  EXPECT_DOUBLE_EQ(low, 0.1);
  EXPECT_DOUBLE_EQ(high, 2.5);
  Editor::GetParamSoftRange("LODQuality", kStatic, low, high);
  EXPECT_DOUBLE_EQ(low, 0.5);
  EXPECT_DOUBLE_EQ(high, 1.5);
  // low and high still hold 0.5 and 1.5 from the soft range above, and an undefined name has to
  // leave them so.
  Editor::GetParamRange("Undefined", kStatic, low, high);
  EXPECT_DOUBLE_EQ(low, 0.5);
  EXPECT_DOUBLE_EQ(high, 1.5);
}

TEST_F(VisQualityServicesForEditorTest, ADisabledParameterGivesItsDisabledValueWhateverItHeld) {
  static const struct {
    const char* name;
    bool disabled;
    const char* want;
  } kCases[] = {
      {"AAFactor", true, "None"},
      {"Label", true, ""},  // no disabled value of its own: the host's empty text
      {"UseAAOnSSAO", false, "4"},
      {"Undefined", false, "4"},
  };
  CreateStaticTools();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // "4" is an accepted value of AAFactor, so getting "None" shows that disabling replaces even a
    // valid value. In the rows not disabled, "4" has to survive.
    ZULUnicodeString value = "4";
    EXPECT_EQ(Editor::IsParamDisabled(c.name, kStatic, value), c.disabled);
    EXPECT_EQ(value, c.want);
  }
}

// The names asked for are defined in the static list, several with marks set, so an answer taken
// from that list would differ from the expected one.
TEST_F(VisQualityServicesForEditorTest, ARenderModeWithoutToolsGivesTheUndefinedAnswers) {
  CreateStaticTools();  // the static tools must not answer for the other modes
  for (VisQuality::RenderMode mode : {VisQuality::RenderModeNone, VisQuality::RenderModeDynamic,
                                      VisQuality::RenderModeVR, VisQuality::RenderModeGIStatic}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Editor::GetParamList(mode).Size(), 0);
    EXPECT_EQ(Editor::GetParamEnumValues("AAFactor", mode).Size(), 0);
    EXPECT_EQ(Editor::GetParamType("AAFactor", mode), VisQuality::ParamTypeNone);
    EXPECT_FALSE(Editor::IsParamHidden("UseAAOnSSAO", mode));
    EXPECT_FALSE(Editor::IsGroupExpanded("AntiAliasing", mode));
    EXPECT_EQ(Editor::GetDynamicLinkedToStaticMode("LODQuality", mode),
              VisQualityParamList::NoLink);
    EXPECT_EQ(Editor::GetParamRangeShortHelp("LODQuality", mode), "");
    // Both range calls get the same pair, so 7 and 9 at the end show that neither wrote to it.
    int min = 7;
    int max = 9;
    Editor::GetParamRange("CullMinPixelSize", mode, min, max);
    Editor::GetParamSoftRange("CullMinPixelSize", mode, min, max);
    EXPECT_EQ(min, 7);
    EXPECT_EQ(max, 9);
    ZULUnicodeString value = "4";
    EXPECT_FALSE(Editor::IsParamDisabled("AAFactor", mode, value));
    EXPECT_EQ(value, "4");
  }
}

TEST_F(VisQualityServicesForEditorTest, ReleasedToolsNoLongerAnswer) {
  CreateStaticTools();
  // Two groups and five parameters make 7. Checking this first keeps the zero below from passing
  // on a list that was empty all along.
  ASSERT_EQ(Editor::GetParamList(kStatic).Size(), 7);
  ReleaseTools();
  EXPECT_EQ(Editor::GetParamList(kStatic).Size(), 0);
  EXPECT_EQ(Editor::GetParamType("AAFactor", kStatic), VisQuality::ParamTypeNone);
}

TEST_F(VisQualityServicesForEditorTest, AnOverrideIsSetOnlyWhenListedAndHoldingAValue) {
  static const struct {
    VisQuality::RenderMode mode;
    const char* name;
    bool set;
    const char* want;
  } kCases[] = {
      {kStatic, "AAFactor", true, "4"},
      {kStatic, "TranspMode", false, "unchanged"},  // listed, no value
      {kStatic, "LODQuality", false, "unchanged"},  // value, not listed
      {VisQuality::RenderModeDynamic, "AAFactor", true, "None"},
      {VisQuality::RenderModeVR, "AAFactor", false, "unchanged"},
  };
  // Only AAFactor is both listed and given a value; TranspMode has just the listing and LODQuality
  // just the value, so each condition is tested alone.
  VisQualityData staticValues;
  staticValues.SetValue("AAFactor", "4");
  staticValues.SetValue("LODQuality", "0.5");
  SetOverrides(kStatic, {"AAFactor", "TranspMode"}, staticValues);
  // The dynamic value differs from the static "4", so an answer read from the wrong mode is
  // noticed.
  VisQualityData dynamicValues;
  dynamicValues.SetValue("AAFactor", "None");
  SetOverrides(VisQuality::RenderModeDynamic, {"AAFactor"}, dynamicValues);
  CreateStaticTools();  // only the static mode has tools: the others answer from the store too
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.name);
    ZULUnicodeString value = "unchanged";
    EXPECT_EQ(Editor::IsParamOverrideSet(c.name, c.mode, value), c.set);
    EXPECT_EQ(value, c.want);
  }
}

}  // namespace
