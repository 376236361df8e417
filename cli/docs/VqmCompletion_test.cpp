/*
 * Renders the bash completion from the real declaration of VqmApp and runs it in a real bash, so
 * the tests check what a shell offers and not the text of the script. The fixture writes the
 * script to a temporary file for each test and removes it afterwards; Complete sources that file
 * anew for each command line. The preset tests give the path of the built executable as the first
 * word, while the others just write "vqm".
 */
#include "VqmCompletion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "VqmApp.h"
#include "VqmTestProcess_testing.h"

namespace {
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

// Runs the completion function in bash on the words of a partial command line (the last word
// is the one being completed); the completions it offers, one per line.
std::vector<std::string> Complete(const std::string& script,
                                  const std::vector<std::string>& words) {
  // After -c and its program, "bash" becomes $0 and the script $1; the shift leaves only the
  // words. For {"vqm", "ch"} $# is then 2 and COMP_CWORD 1, the index of the last word.
  std::vector<std::string> args = {
      "-c",
      "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _vqm; "
      "printf '%s\\n' \"${COMPREPLY[@]}\"",
      "bash", script};
  args.insert(args.end(), words.begin(), words.end());
  VqmTestProcess::Result run = VqmTestProcess::RunProgram("bash", args);
  EXPECT_EQ(run.status, 0) << run.err;
  // A completion must also be silent: what it wrote to standard error would land in the line the
  // user is typing.
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines = Lines(run.out);
  // With an empty COMPREPLY printf still writes one newline; dropping empty lines makes "nothing
  // offered" an empty list.
  lines.erase(std::remove(lines.begin(), lines.end(), ""), lines.end());
  return lines;
}

class VqmCompletionTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side from sharing a file. The stream is a
  // temporary, so it is closed, and the script complete, before a test reads it.
  VqmCompletionTest()
      : _path(::testing::TempDir() + "vqm-completion-" + std::to_string(getpid()) + ".bash") {
    VqmApp vqm;
    CLI::App app(VqmApp::kDescription, "vqm");
    vqm.Declare(app);
    std::ofstream(_path) << VqmCompletion::Render(app);
  }
  ~VqmCompletionTest() override { std::remove(_path.c_str()); }

  std::string _path;
};

TEST_F(VqmCompletionTest, CompletesCommandsOptionsAndRenderModes) {
  // Bash splits "--mode=d" at the equals sign, so such cases pass "=" as a word of its own. The
  // offers must match want exactly, in any order.
  static const struct {
    std::vector<std::string> words;
    std::vector<std::string> want;
  } kCases[] = {
      {{"vqm", "ch"}, {"check"}},
      {{"vqm", "--v"}, {"--version"}},
      {{"vqm", "lint", "--st"}, {"--strict"}},
      {{"vqm", "check", "--pr"}, {"--preset"}},
      {{"vqm", "show", "--mode", ""}, {"static", "dynamic", "vr", "gi"}},
      {{"vqm", "show", "--mode", "=", "d"}, {"dynamic"}},
      {{"vqm", "show", "--gpu-name", ""}, {}},
      {{"vqm", "lint", "--format", ""}, {"gnu", "json", "sarif"}},
      {{"vqm", "lint", "--select", "unknown-t"}, {"unknown-type"}},
      {{"vqm", "lint", "--explain", "nested-"}, {"nested-section"}},
      {{"vqm", "lint", "--color", "=", "al"}, {"always"}},
      {{"vqm", "show", "--gpu-vendor-"}, {"--gpu-vendor-id", "--gpu-vendor-name"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.words.back());
    EXPECT_THAT(Complete(_path, c.words), UnorderedElementsAreArray(c.want));
  }
  EXPECT_THAT(Complete(_path, {"vqm", "gpu", "--"}), Not(Contains("--strict")));
  EXPECT_THAT(Complete(_path, {"vqm", "show", "--"}), Not(Contains("--worker")));
}

TEST_F(VqmCompletionTest, OffersThePresetsOfTheDefinitionInUse) {
  const std::string examples = std::string(VQM_SOURCE_DIR) + "/examples";
  EXPECT_THAT(
      Complete(_path, {VQM_EXECUTABLE, "check", "--graphic-path", examples, "--preset", "U"}),
      UnorderedElementsAreArray({"Ultra"}));
  // The global-illumination file defines Draft; the other one does not.
  EXPECT_THAT(Complete(_path, {VQM_EXECUTABLE, "check", "--mode", "gi", "--graphic-path", examples,
                               "--preset", ""}),
              IsSupersetOf({"Draft", "Low", "Medium", "High", "Ultra"}));
  // Without --mode gi the same prefix must not offer Draft, which shows that the mode on the line
  // reaches the tool.
  EXPECT_THAT(
      Complete(_path, {VQM_EXECUTABLE, "check", "--graphic-path", examples, "--preset", "D"}),
      UnorderedElementsAreArray({"Default"}));
}

TEST_F(VqmCompletionTest, CompletesFileArgumentsWithFileNames) {
  // Not a whole file name but the start of one, which the completion has to finish.
  const std::string fixture = VqmTestProcess::Fixture("graphic/VisQualityGIPreset");
  EXPECT_THAT(Complete(_path, {"vqm", "lint", fixture}),
              UnorderedElementsAreArray({fixture + "Definition.xml"}));
  // The same prefix after a command that takes no file arguments offers nothing.
  EXPECT_THAT(Complete(_path, {"vqm", "show", fixture}),
              UnorderedElementsAreArray<std::string>({}));
}

}  // namespace
