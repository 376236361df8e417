// The hostile definition files of the reader's tests read by "vqm lint", as the authors of
// definition files would: the tool reports the fault and nothing from outside the document, and
// huge files take time in proportion to their size and memory in proportion to what is reported.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "VisQualityHostileInput_testing.h"
#include "ZULHostSituation.h"
#include "ZULTemporaryFolder_testing.h"

namespace {

using namespace hostile_input;

// What a run of "vqm lint" gave.
struct LintRun {
  int status;  // the exit status; -1 when the tool did not exit normally
  std::string output;
  // The processor time of the tool and of the workers it waited for, which a busy machine
  // hardly changes (the time on the clock grows with the machine's load).
  double seconds;
  long peakMB;  // the tool's peak resident memory
};

// Runs "vqm lint" with arguments, its standard output and error gathered.
LintRun RunLint(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {VQM_EXECUTABLE, "lint"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {-1, "no pipe", 0, 0};
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  LintRun run{-1, "", 0, 0};
  char buffer[65536];
  for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    run.output.append(buffer, static_cast<std::size_t>(count));
  }
  close(pipeEnds[0]);
  int status = 0;
  struct rusage usage {};
  if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  run.seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.peakMB = usage.ru_maxrss / 1024;
  return run;
}

class VqmLintHostileInputTest : public ::testing::Test {
 protected:
  VqmLintHostileInputTest() {
    for (const char* name : ZULHostSituation::ReadingVariables()) unsetenv(name);
  }

  ZULTemporaryFolder _folder{"VqmLintHostileInput"};
  const fs::path& _dir = _folder.Path();
};

TEST_F(VqmLintHostileInputTest, LintReportsTheFaultAndNothingFromOutsideTheDocument) {
  static const struct {
    const char* fixture;
    int status;           // 2: an error was reported
    const char* message;  // what follows the file name in the report, "" for none
  } kCases[] = {
      {"billion_laughs.xml", 2, ":19:3: error: not well-formed XML: limit on input amplification"},
      {"laughs_in_content.xml", 2,
       ":19:3: error: not well-formed XML: limit on input amplification"},
      {"cut_in_tag.xml", 2, ":6:3: error: not well-formed XML"},
      {"nul_byte.xml", 2, ":6:18: error: not well-formed XML"},
      {"invalid_utf8.xml", 2, ":6:19: error: not well-formed XML"},
      {"empty.xml", 2, ":1:1: error: not well-formed XML"},
      {"external_entity_in_value.xml", 2,
       ":10:34: error: not well-formed XML: reference to external entity in attribute"},
      {"external_entity.xml", 0, ""},
      {"external_dtd.xml", 0, ""},
      {"external_parameter_entity.xml", 0, ""},
      {"valid.xml", 0, ""},
  };
  const fs::path secret = _dir / "secret.txt";
  WriteFile(secret, "<!ATTLIST PresetDef Leaked CDATA \"SECRET\"><Param Name=\"Leaked\"/>");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fixture);
    std::string text = ReadFile(fs::path(kFixtures) / c.fixture);
    const std::size_t named = text.find("/etc/hostname");
    if (named != std::string::npos) text.replace(named, 13, secret.string());
    for (const char* file : {c.fixture, kGIFile}) {
      const fs::path copy = _dir / file;
      WriteFile(copy, text);
      const LintRun run = RunLint({copy.string()});
      EXPECT_EQ(run.status, c.status) << run.output;
      EXPECT_THAT(run.output, ::testing::HasSubstr(*c.message ? copy.string() + c.message : ""));
      EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("SECRET")));
      EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Leaked")));
    }
  }
}

// Lint of 100,000 unknown elements (each of them reported), of 20,000 suppression comments, of
// 50,000 attributes on one "PresetDef" (warnings only) and of a long file of sections (nothing
// reported).
TEST_F(VqmLintHostileInputTest, LintOfHugeFilesInProportionalTimeAndBoundedMemory) {
  // Unknown elements side by side (nested ones stop at the reader's depth, 256).
  const auto unknown = [&](int count) {
    std::string text = "<R>";
    for (int i = 0; i < count; ++i) text += "<Nest/>";
    WriteFile(_dir / "unknown.xml", text + "</R>");
    return RunLint({(_dir / "unknown.xml").string()});
  };
  const LintRun fewer = unknown(10000);
  const LintRun more = unknown(100000);
  std::printf(
      "[ figures  ] lint of 10,000 / 100,000 unknown elements: %.2f s / %.2f s, %ld MB / %ld "
      "MB\n",
      fewer.seconds, more.seconds, fewer.peakMB, more.peakMB);
  EXPECT_EQ(more.status, 2);
  EXPECT_THAT(more.output, ::testing::HasSubstr("lint: 100000 errors, 0 warnings"));
  EXPECT_LT(more.seconds, 25 * fewer.seconds + 2.0) << "each report is joined in constant time";

  // Suppression comments, each before the element whose finding it silences.
  const auto suppressed = [&](int count) {
    std::string text = "<R>";
    for (int i = 0; i < count; ++i) {
      text += "<!-- vqm-lint: disable=boolean --><ParamGroup Name=\"G" + std::to_string(i) +
              "\" Expand=\"yes\"/>";
    }
    WriteFile(_dir / "suppressed.xml", text + "</R>");
    return RunLint({(_dir / "suppressed.xml").string()});
  };
  const LintRun fewerSuppressed = suppressed(2000);
  const LintRun moreSuppressed = suppressed(20000);
  std::printf("[ figures  ] lint of 2,000 / 20,000 suppressions: %.2f s / %.2f s\n",
              fewerSuppressed.seconds, moreSuppressed.seconds);
  EXPECT_EQ(moreSuppressed.status, 0) << moreSuppressed.output.substr(0, 1000);
  EXPECT_LT(moreSuppressed.seconds, 25 * fewerSuppressed.seconds + 2.0)
      << "a finding is matched with the suppressions around it, not with every one";

  std::string text = "<R><PresetDef Name=\"Low\"";
  for (int i = 0; i < 50000; ++i)
    text += " A" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  WriteFile(_dir / kGIFile, text + "/></R>");
  const LintRun attributes = RunLint({(_dir / kGIFile).string()});
  std::printf("[ figures  ] lint of 50,000 attributes: %.2f s, %ld MB\n", attributes.seconds,
              attributes.peakMB);
  EXPECT_EQ(attributes.status, 0) << attributes.output;

  // Three render modes read the file: the sizes stay smaller than for the tools alone. Its
  // sections declare the same names and presets again and again and give presets values outside
  // the ranges, which lint reports unless told not to.
  const int large = kSanitized ? 10 : 20;
  for (const auto& [file, megabytes] :
       {std::make_pair("small.xml", large / 10), std::make_pair("large.xml", large)}) {
    WriteLargeFile(_dir / file, megabytes);
    WriteFile(_dir / file,
              "<!-- vqm-lint: disable-file=redefinition,replaced-later,preset-value -->\n" +
                  ReadFile(_dir / file));
  }
  const LintRun small = RunLint({(_dir / "small.xml").string()});
  const LintRun big = RunLint({(_dir / "large.xml").string()});
  std::printf("[ figures  ] lint of %d MB / %d MB: %.2f s / %.2f s, %ld MB / %ld MB\n", large / 10,
              large, small.seconds, big.seconds, small.peakMB, big.peakMB);
  EXPECT_EQ(big.status, 0) << big.output.substr(0, 1000);
  EXPECT_LT(big.seconds, 25 * small.seconds + 2.0);
  if (!kSanitized) {
    EXPECT_LT(big.peakMB, small.peakMB + 32) << "only what is reported is kept";
  }
}
}  // namespace
