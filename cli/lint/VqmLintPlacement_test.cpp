// VqmLintPlacement: where an element has no meaning, and what the document element's name says.
#include "VqmLintPlacement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each row gives the open elements, outermost first, the element judged and a part of the expected
// verdict. The rows cover each verdict of Judge and the ways to an empty one: exempt elements, a
// section as parent, a name outside the table on either side, and a place directly in the document
// element.
TEST(VqmLintPlacementTest, AnElementIsJudgedByWhatStandsAroundIt) {
  using Around = VqmLintPlacement::Around;
  // "D" is the document element of every row; Judge never looks at its name, only counts on its
  // being first.
  const Around root{"D", 1, 1, ""};
  // Shared by the override rows; its place and name reappear in the verdict as 2:1 and "Review".
  const Around review{"AppOverride", 2, 1, "Review"};
  static const struct {
    std::vector<Around> around;
    const char* element;
    const char* says;  // part of the verdict, "" for none
  } kCases[] = {
      {{root, {"Param", 2, 1, "A"}},
       "DisableParam",
       "inside the Param at 2:1, which is no section"},
      {{root, {"PresetDef", 2, 1, "Low"}}, "GIActive", "it is no part of the preset"},
      {{root, review, {"GPUGroup", 3, 1, ""}},
       "DisablePreset",
       "inside the AppOverride at 2:1 (\"Review\"), it belongs to no application override"},
      {{root, review}, "ParamGroup", "it acts on the common definitions"},
      // What a ParamGroup inside an override holds is the group's finding.
      {{root, review, {"ParamGroup", 3, 1, "G"}}, "Param", ""},
      {{root, review, {"GPUGroup", 3, 1, ""}}, "ForceParamValue", ""},
      {{root, review}, "PresetDef", ""},
      {{root, review}, "GPUGroup", ""},
      {{root, {"GPUGroup", 2, 1, ""}}, "Param", ""},
      {{root, {"ParamGroup", 2, 1, "G"}}, "DisableParamIf", ""},
      {{root, {"Wrapper", 2, 1, ""}}, "Param", ""},
      {{root, {"Param", 2, 1, "A"}}, "Wrapper", ""},
      {{root}, "Param", ""},
  };
  // Every row must hold at least one open element, since the trace below reads back() of it.
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.element) + " in " + c.around.back().element);
    const std::string verdict = VqmLintPlacement::Judge(c.around, c.element);
    // An empty text is a substring of every string, so HasSubstr("") would pass for any verdict;
    // the rows that expect none need a check of their own.
    if (*c.says == '\0') {
      EXPECT_THAT(verdict, IsEmpty());
    } else {
      EXPECT_THAT(verdict, HasSubstr(c.says));
    }
  }
}

// The first two rows are names with no finding, "Definitions" and "project" are free names or
// known ones that must stay silent too, and the last three are findings.
// "VisQualityGIPresetDefinitions" is one letter from the expected suggestion but three from
// "VisQualityPresetDefinition", so that row also shows that the nearer name wins.
TEST(VqmLintPlacementTest, ADocumentElementIsFreeButForTheFormatsElementsAndNearMisses) {
  static const struct {
    const char* element;
    const char* says;
    const char* suggestion;
  } kCases[] = {
      {"VisQualityPresetDefinition", "", ""},
      {"QualityDefinitions", "", ""},
      {"Definitions", "", ""},
      {"project", "", ""},
      {"VisQualityGIPresetDefinitions", "is none of the format's names",
       "VisQualityGIPresetDefinition"},
      {"qualitydefinitions", "is none of the format's names", "QualityDefinitions"},
      {"ParamGroup", "the format's ParamGroup and acts as one", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.element);
    // Starts out non-empty so that the comparison at the end fails if JudgeDocument returns
    // without clearing it. The "ParamGroup" row depends on this, as that path returns before any
    // name is searched for.
    std::string suggestion = "stale";
    const std::string verdict = VqmLintPlacement::JudgeDocument(c.element, suggestion);
    if (*c.says == '\0') {
      EXPECT_THAT(verdict, IsEmpty());
    } else {
      EXPECT_THAT(verdict, HasSubstr(c.says));
    }
    // Checked for the silent rows as well: no verdict must come with no suggestion.
    EXPECT_EQ(suggestion, c.suggestion);
  }
}
}  // namespace
