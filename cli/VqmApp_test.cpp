#include "VqmApp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VqmTestProcess_testing.h"

namespace {
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::SizeIs;

TEST(VqmAppTest, VersionNamesTheToolTheLibraryAndTheExpatItRunsWith) {
  VqmTestProcess::Result run = VqmTestProcess::Run({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_THAT(lines, SizeIs(3));
  EXPECT_THAT(lines[0], MatchesRegex("vqm [0-9]+\\.[0-9]+\\.[0-9]+"));
  EXPECT_THAT(lines[1], MatchesRegex("VisQualityManagement [0-9]+\\.[0-9]+\\.[0-9]+ "
                                     "\\(/.*libVisQualityManagement\\.so\\.[0-9.]+\\)"));
  EXPECT_THAT(lines[2], MatchesRegex("expat_[0-9]+\\.[0-9]+\\.[0-9]+"));
}

TEST(VqmAppTest, ShortVersionFlagIsTheVersionFlag) {
  VqmTestProcess::Result run = VqmTestProcess::Run({"-V"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, VqmTestProcess::Run({"--version"}).out);
}

TEST(VqmAppTest, HelpListsTheCommands) {
  VqmTestProcess::Result run = VqmTestProcess::Run({"--help"});
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> lines = Lines(run.out);
  for (const char* command : {"show", "check", "gpu"}) {
    SCOPED_TRACE(command);
    EXPECT_THAT(lines, Contains(MatchesRegex(std::string("  ") + command + " +[A-Z].*")));
  }
}

TEST(VqmAppTest, CommandHelpDescribesEveryOption) {
  static const char* const kCommon[] = {"--mode",     "--graphic-path",  "--catalog-path",
                                        "--gpu-name", "--gpu-vendor-id", "--gpu-vendor-name",
                                        "--feature",  "--algo",          "--manager-version",
                                        "--env",      "--app",           "--settings",
                                        "--locale",   "--json"};
  static const struct {
    const char* command;
    std::vector<const char*> own;
  } kCases[] = {
      {"show", {"--strict", "--all-values"}},
      {"check", {"--preset", "--set", "--strict"}},
      {"gpu", {"--file", "names"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.command);
    VqmTestProcess::Result run = VqmTestProcess::Run({c.command, "--help"});
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines = Lines(run.out);
    std::vector<const char*> options(std::begin(kCommon), std::end(kCommon));
    options.insert(options.end(), c.own.begin(), c.own.end());
    for (const char* option : options) {
      EXPECT_THAT(lines, Contains(MatchesRegex(std::string("  ") + option + "[ A-Z=.]* [A-Z].*")))
          << option;
    }
  }
}

TEST(VqmAppTest, UsageErrorsGiveOneMessageAndNoOutput) {
  static const struct {
    std::vector<std::string> args;
    const char* message;
  } kCases[] = {
      {{},
       "a command is required (show, check, gpu, edit, explain, lint, diff, devices, coverage, "
       "lsp, schema)"},
      {{"frob"},
       "unknown command \"frob\" (show, check, gpu, edit, explain, lint, diff, devices, coverage, "
       "lsp, schema)"},
      {{"shwo"},
       "unknown command \"shwo\" (show, check, gpu, edit, explain, lint, diff, devices, "
       "coverage, lsp, schema); did you mean \"show\"?"},
      {{"--bogus"}, "--bogus"},
      {{"show", "--bogus"}, "--bogus"},
      {{"check", "--preset"}, "--preset"},
      {{"show", "--gpu-vendor-id", "nvidia"}, "--gpu-vendor-id"},
      {{"show", "--manager-version", "3.5"}, "--manager-version"},
      {{"show", "--json", "extra"}, "show: unexpected argument \"extra\""},
      {{"show", "--jsno"}, "show: unknown option \"--jsno\" (did you mean \"--json\"?)"},
      {{"check", "--preest=High"},
       "check: unknown option \"--preest\" (did you mean \"--preset\"?)"},
      {{"check", "--frobnicate"},
       "check: unknown option \"--frobnicate\"; see \"vqm check --help\""},
      {{"edit", "--json"}, "vqm: edit does not use --json"},
      {{"lint", "--mode", "vr", "file.xml"}, "vqm: lint does not use --mode"},
      {{"gpu", "--strict", "NVIDIA T1000"}, "gpu: unknown option \"--strict\""},
      {{"show", "--", "x"}, "show: unexpected argument \"x\""},
      {{"lint", "-", "-"}, "lint: - (standard input) is given 2 times"},
      {{"lint", "--name", "a.xml", "a.xml"}, "lint: --name names the document read from standard"},
      {{"show", "--gpu-vendor-id", "banana"},
       "--gpu-vendor-id: \"banana\" is no identifier: a PCI vendor identifier is a number, in "
       "hexadecimal (0x10DE) or decimal (4318); the vendor words of the identifiers that the "
       "library knows: 0x1002 amd, 0x10DE nvidia, 0x8086 intel"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    // The documented usage status, which no command gives for its findings.
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    std::vector<std::string> lines = Lines(run.err);
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], MatchesRegex("vqm: .*"));
    EXPECT_THAT(lines[0], HasSubstr(c.message));
  }
}

TEST(VqmAppTest, DoubleDashEndsTheOptionsOfEveryCommand) {
  static const struct {
    std::vector<std::string> args;
    const char* out;  // a line of the output
  } kCases[] = {
      {{"gpu", "--", "--json"}, "--json  --json"},
      {{"gpu", "--json", "--", "-x"}, "    \"name\": \"-x\","},
      {{"lint", "--", "--strict"}, "--strict: error: cannot be read"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.out);
    VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    EXPECT_THAT(Lines(run.out), Contains(HasSubstr(c.out))) << run.err;
  }
}

TEST(VqmAppTest, ThePortHelpIsOneCleanLine) {
  VqmTestProcess::Result run = VqmTestProcess::Run({"edit", "--help"});
  EXPECT_THAT(Lines(run.out),
              Contains(MatchesRegex("  --port N +TCP port on 127.0.0.1, 0 to 65535; default 0: a "
                                    "free one")));
}

}  // namespace
