/*
 * Renders the man page from the declared command line and checks it in two ways: by running groff
 * and man on it, and by searching the roff text for sections, commands, options and operands. The
 * fixture declares the application anew for each test, and each page gets a fixed version and
 * date, so that the title line can be compared literally. The escape test needs no application and
 * calls Escape directly.
 */
#include "VqmManPage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "VqmApp.h"
#include "VqmTestProcess_testing.h"

namespace {
using ::testing::HasSubstr;
using ::testing::Not;

class VqmManPageTest : public ::testing::Test {
 protected:
  VqmManPageTest() : _app(VqmApp::kDescription, "vqm") { _vqm.Declare(_app); }

  // Declared before _app and so destroyed after it: options can be bound to fields of the command
  // objects, which must outlive the parser.
  VqmApp _vqm;
  CLI::App _app;
};

TEST_F(VqmManPageTest, GroffAndManFormatThePageWithoutAWarning) {
  // The process id keeps test processes that run at the same time from sharing the file.
  const std::string path = ::testing::TempDir() + "vqm-" + std::to_string(getpid()) + ".1";
  // The unnamed stream is destroyed at the end of this statement, so the file is complete before
  // groff opens it.
  std::ofstream(path) << VqmManPage::Render(_app, "1.2.3", "2026-12-25");
  // -ww turns on all warnings and -z drops the formatted output. A warning alone does not change
  // groff's exit status, so the empty error output is checked too.
  VqmTestProcess::Result run = VqmTestProcess::RunProgram("groff", {"-man", "-ww", "-z", path});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // As man shows it: the whole page, without a complaint.
  run = VqmTestProcess::RunProgram("man", {"-l", path}, {"MANWIDTH=80", "LANG=C.UTF-8"});
  std::remove(path.c_str());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_THAT(run.out, HasSubstr("LANGUAGE SERVER SETTINGS"));
  EXPECT_THAT(run.out, HasSubstr("SEE ALSO"));
}

TEST_F(VqmManPageTest, ListsEveryCommandAndOptionOnceWithTheSectionsOfAManPage) {
  const std::string page = VqmManPage::Render(_app, "1.2.3", "2026-12-25");
  EXPECT_THAT(page, HasSubstr(".TH VQM 1 2026-12-25 \"vqm 1.2.3\""));
  // The regular expression asks for a one-line description of 20 to 80 small letters and spaces
  // after the escaped dash.
  EXPECT_THAT(page, ::testing::ContainsRegex("\\.SH NAME\nvqm \\\\- [a-z ]{20,80}\n"));
  for (const char* section :
       {"NAME", "SYNOPSIS", "COMMANDS", "OPTIONS", "LINT RULES", "LANGUAGE SERVER SETTINGS",
        "EXIT STATUS", "ENVIRONMENT", "FILES", "EXAMPLES", "SEE ALSO"}) {
    EXPECT_THAT(page, HasSubstr(std::string(".SH ") + section + "\n")) << section;
  }
  for (const CLI::App* command : _app.get_subcommands({})) {
    EXPECT_THAT(page, HasSubstr(".TP\n\\fB" + command->get_name() + "\\fR")) << command->get_name();
  }
  // Common options described once, under OPTIONS; own options under their command; hidden ones
  // nowhere.
  for (const char* option : {"\\-\\-graphic\\-path", "\\-\\-all\\-values", "\\-\\-preset"}) {
    const std::string entry = std::string(".TP\n\\fB") + option + "\\fR";
    const std::size_t first = page.find(entry);
    // Must stop the test here: npos + 1 wraps to 0, and the second search would start over from
    // the top.
    ASSERT_NE(first, std::string::npos) << option;
    EXPECT_EQ(page.find(entry, first + 1), std::string::npos) << option;
  }
  EXPECT_THAT(page, Not(HasSubstr("worker")));
  // Every command takes --help: the list of a command's common options leaves it out, for each.
  EXPECT_THAT(page, Not(::testing::ContainsRegex("Common options \\(see OPTIONS\\):[^\n]*help")));
  EXPECT_THAT(page, HasSubstr("\\fB\\-V\\fR, \\fB\\-\\-version\\fR"));
}

// A command's operands follow its name, a required one without brackets, as --help shows them.
TEST_F(VqmManPageTest, TheSynopsisOfACommandShowsWhichOperandsItRequires) {
  const std::string page = VqmManPage::Render(_app, "1.2.3", "2026-12-25");
  for (const char* synopsis :
       {"\\fBcoverage\\fR \\fIFILE\\fR\n", "\\fBexplain\\fR [\\fIFILE\\fR]\n",
        "\\fBlint\\fR [\\fIFILE\\fR]...\n"}) {
    EXPECT_THAT(page, HasSubstr(std::string(".TP\n") + synopsis)) << synopsis;
  }
  VqmTestProcess::Result run = VqmTestProcess::Run({"coverage", "--help"});
  EXPECT_THAT(run.out, HasSubstr("Usage: vqm coverage [OPTIONS] file\n"));
}

TEST(VqmManPageEscapeTest, KeepsRoffFromReadingTextAsRequests) {
  static const struct {
    const char* in;
    // A leading dot or apostrophe would start a roff request, so \& goes before it; the dot that
    // ends "plain text." needs none. A backslash becomes \e, as in a\b to a\eb.
    const char* want;
  } kCases[] = {
      {"--mode", "\\-\\-mode"},       {"a\\b", "a\\eb"},
      {".hidden", "\\&.hidden"},      {"'quoted'", "\\&'quoted'"},
      {"plain text.", "plain text."},
  };
  for (const auto& c : kCases) EXPECT_EQ(VqmManPage::Escape(c.in), c.want) << c.in;
}

}  // namespace
