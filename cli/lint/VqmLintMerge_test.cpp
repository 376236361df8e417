#include "VqmLintMerge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using ::testing::ElementsAre;

VqmLintFinding Made(long line, const char* rule, const char* message,
                    std::vector<VqmLintString> situations, const char* note = "") {
  VqmLintFinding finding;
  finding.file = "VisQualityPresetDefinition.xml";
  finding.line = line;
  finding.column = 3;
  finding.rule = rule;
  finding.severity = "warning";
  finding.message = message;
  finding.situations = std::move(situations);
  if (*note) finding.notes.push_back({finding.file, 1, 1, note});
  return finding;
}

// What each source adds, by source: the text pass (0) and two readings (1 and 2), in the
// situations "static" and "vr" with the labels "" and "GPUVendors intel".
std::vector<std::vector<VqmLintFinding>> Sources() {
  return {
      {Made(4, "unknown-element", "Parm: no such element", {})},
      {Made(9, "redefinition", "Param Name=\"A\": defined again", {"static", "vr"}, "first here"),
       Made(4, "unknown-element", "Parm: no such element", {"static"}, "from the reading"),
       Made(7, "preset-value", "Low: corrected", {"static"})},
      {Made(9, "redefinition", "Param Name=\"A\": defined again",
            {"static, GPUVendors intel", "vr, GPUVendors intel"}, "again here"),
       Made(7, "preset-value", "Low: corrected", {"vr, GPUVendors intel"})},
  };
}

std::string Listed(const std::vector<VqmLintFinding>& findings) {
  std::string text;
  for (const VqmLintFinding& finding : findings) {
    text += std::to_string(finding.line) + " " + finding.rule.str() + " [";
    for (const VqmLintString& situation : finding.situations) text += situation.str() + ";";
    text += "]";
    for (const VqmLintFinding::Note& note : finding.notes) text += " (" + note.message + ")";
    text += "\n";
  }
  return text;
}

// The workers send their findings in any order: the merged findings, their situations and the
// notes they keep are the same whatever the order in which the sources come.
TEST(VqmLintMergeTest, TheSameMergedFindingsWhateverOrderTheSourcesComeIn) {
  const std::vector<std::vector<VqmLintFinding>> sources = Sources();
  std::vector<std::size_t> order = {0, 1, 2};
  std::string first;
  do {
    VqmLintMerge merge({"static", "vr"}, {"", "GPUVendors intel"});
    for (std::size_t source : order) {
      // Within a source too, from its last finding to its first.
      for (std::size_t i = sources[source].size(); i-- > 0;) {
        merge.Add(sources[source][i], source, i);
      }
    }
    const std::string merged = Listed(merge.Take());
    if (first.empty()) first = merged;
    EXPECT_EQ(merged, first) << order[0] << order[1] << order[2];
  } while (std::next_permutation(order.begin(), order.end()));
  // The text pass's finding first, made everywhere, with the notes of the first reading that
  // has some; a finding of every render mode of one label; one of two single situations.
  EXPECT_EQ(first,
            "4 unknown-element [] (from the reading)\n"
            "9 redefinition [] (first here)\n"
            "7 preset-value [static;vr, GPUVendors intel;]\n");
}

// Findings merged into one share the texts they repeat.
TEST(VqmLintMergeTest, MergedFindingsShareTheirRepeatedTexts) {
  VqmLintMerge merge({"static"}, {""});
  merge.Add(Made(1, "redefinition", "one", {}), 0, 0);
  merge.Add(Made(2, "redefinition", "two", {}), 0, 1);
  const std::vector<VqmLintFinding> merged = merge.Take();
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(&merged[0].file.str(), &merged[1].file.str());
  EXPECT_EQ(&merged[0].rule.str(), &merged[1].rule.str());
}
}  // namespace
