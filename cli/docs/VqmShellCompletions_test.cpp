// The zsh and fish completions, run by the shells themselves on partial command lines: they offer
// what the bash completion offers, from the same declaration.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "VqmApp.h"
#include "VqmFishCompletion.h"
#include "VqmTestProcess_testing.h"
#include "VqmZshCompletion.h"

namespace {
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

// The folder of the built vqm, which the completions run to list the presets.
std::string Bin() { return std::filesystem::path(VQM_EXECUTABLE).parent_path().string(); }

// Writes both completion scripts into a folder of its own for each test and removes it afterwards.
// Fish and Zsh each start a fresh shell per call, so no completion state carries over from one
// line to the next.
class VqmShellCompletionsTest : public ::testing::Test {
 protected:
  VqmShellCompletionsTest()
      : _folder(::testing::TempDir() + "vqm-shells-" + std::to_string(getpid())) {
    // Needed only while the scripts are rendered; the shells work from the files alone.
    VqmApp vqm;
    CLI::App app(VqmApp::kDescription, "vqm");
    vqm.Declare(app);
    std::filesystem::create_directories(_folder);
    // The file bears the name of the function, as zsh expects of a function that it loads on
    // demand.
    std::ofstream(_folder + "/_vqm") << VqmZshCompletion::Render(app);
    std::ofstream(_folder + "/vqm.fish") << VqmFishCompletion::Render(app);
  }
  ~VqmShellCompletionsTest() override { std::filesystem::remove_all(_folder); }

  // What fish offers at the end of line (the words only, without descriptions).
  std::vector<std::string> Fish(const std::string& line) const {
    // fish hands the words after the command string over as $argv: 1 is the script, 2 the line to
    // complete, 3 the folder of the built vqm. That folder goes first in PATH, so a completion
    // that runs vqm gets the built one. --no-config keeps the user's own settings out.
    const VqmTestProcess::Result run = VqmTestProcess::RunProgram(
        "fish",
        {"--no-config", "-c", "set -gx PATH $argv[3] $PATH; source $argv[1]; complete -C $argv[2]",
         _folder + "/vqm.fish", line, Bin()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> words;
    for (const std::string& entry : VqmTestProcess::Lines(run.out)) {
      // fish separates a word from its description by a tab. Without a tab, find gives npos and
      // substr keeps the whole entry.
      if (!entry.empty()) words.push_back(entry.substr(0, entry.find('\t')));
    }
    return words;
  }

  // What zsh offers at the end of line.
  std::vector<std::string> Zsh(const std::string& line) const {
    // -f skips the user's startup files. The helper script gets the completion folder, the line
    // and the folder of the built vqm, in this order.
    const VqmTestProcess::Result run = VqmTestProcess::RunProgram(
        "zsh", {"-f", std::string(VQM_SOURCE_DIR) + "/cli/docs/zsh_complete_testing.zsh", _folder,
                line, Bin()});
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> words = VqmTestProcess::Lines(run.out);
    // Blank lines are no offers and would break the exact comparisons.
    words.erase(std::remove(words.begin(), words.end(), ""), words.end());
    return words;
  }

  std::string _folder;
};

TEST_F(VqmShellCompletionsTest, BothShellsCompleteCommandsOptionsAndValues) {
  const std::string examples = std::string(VQM_SOURCE_DIR) + "/examples";
  // A line that ends in a space asks for all values of the option before it; otherwise the last
  // word is a prefix to complete. In the last case the presets depend on the --graphic-path
  // earlier in the line, so "Ultra" appears only if the completion passes that option on to vqm.
  static const struct {
    std::string line;
    std::vector<std::string> want;
  } kCases[] = {
      {"vqm ch", {"check"}},
      {"vqm lint --st", {"--strict"}},
      {"vqm lint --format ", {"gnu", "json", "sarif"}},
      {"vqm show --mode ", {"static", "dynamic", "vr", "gi"}},
      {"vqm lint --select unknown-t", {"unknown-type"}},
      {"vqm lint --ignore misplaced-", {"misplaced-element"}},
      {"vqm lint --explain nested-", {"nested-section"}},
      {"vqm check --graphic-path " + examples + " --preset U", {"Ultra"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    // The match is exact apart from the order: an extra offer fails as well as a missing one.
    EXPECT_THAT(Fish(c.line), UnorderedElementsAreArray(c.want)) << "fish";
    EXPECT_THAT(Zsh(c.line), UnorderedElementsAreArray(c.want)) << "zsh";
  }
  // File names: zsh keeps the folder apart from what it offers.
  const std::string prefix = "vqm lint " + examples + "/VisQualityGIPreset";
  EXPECT_THAT(Fish(prefix),
              UnorderedElementsAreArray({examples + "/VisQualityGIPresetDefinition.xml"}));
  EXPECT_THAT(Zsh(prefix), UnorderedElementsAreArray({"VisQualityGIPresetDefinition.xml"}));
}

// The offers for schema are compared exactly. For lint a superset is enough, so a new option does
// not break the test, while --mode shows that an option of another command stays out.
TEST_F(VqmShellCompletionsTest, ACommandOffersOnlyTheOptionsItTakes) {
  EXPECT_THAT(Fish("vqm schema --"), UnorderedElementsAreArray({"--help"}));
  EXPECT_THAT(Zsh("vqm schema --"), UnorderedElementsAreArray({"--help"}));
  EXPECT_THAT(Fish("vqm lint --"), IsSupersetOf({"--format", "--color", "--explain", "--json"}));
  EXPECT_THAT(Fish("vqm lint --"), Not(Contains("--mode")));
  EXPECT_THAT(Zsh("vqm lint --"), IsSupersetOf({"--format", "--color", "--explain", "--json"}));
  EXPECT_THAT(Zsh("vqm lint --"), Not(Contains("--mode")));
}
}  // namespace
