/*
 * Runs the configuration through real folders and files, from the arguments and the file search to
 * the findings that remain. The fixture builds a small tree with a ".git" at its top, and the
 * tests place configuration files at different heights in it. Two tables drive most checks: one
 * compares the reported rules with their severities, the other the error texts. The cases of a
 * table share one tree, so each iteration first removes what an earlier one wrote.
 */
#include "VqmLintConfig.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VqmExitStatus.h"

namespace {
namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A folder of its own for each test, removed at its end; it holds ".git", so that no
// configuration above it is found.
class VqmLintConfigTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's in the string's own buffer, so folder holds the real name afterwards.
  // _root is set after that succeeded, because TearDown runs even when SetUp fails and must then
  // have nothing to remove.
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "vqm-lint-config-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    _root = folder;
    fs::create_directories(_root / ".git");
    fs::create_directories(_root / "defs" / "static");
  }
  void TearDown() override { fs::remove_all(_root); }

  // The folder must exist already, as a stream creates the file but no folders; an existing file
  // is overwritten.
  void Write(const fs::path& relative, const std::string& text) {
    std::ofstream(_root / relative) << text;
  }
  // Just a name: the document is not created, since the search uses the folder part of its path
  // alone.
  std::string Document() const {
    return (_root / "defs" / "static" / "VisQualityPresetDefinition.xml").string();
  }

  fs::path _root;
};

// One finding per rule, two errors and two warnings, so that a changed severity shows in both
// directions. "unreadable" is among them to show that it passes whatever is chosen.
std::vector<VqmLintFinding> Findings() {
  std::vector<VqmLintFinding> findings;
  for (const char* rule : {"unknown-element", "boolean", "range-order", "unreadable"}) {
    VqmLintFinding finding;
    finding.rule = rule;
    finding.severity = std::string(rule) == "unknown-element" || std::string(rule) == "unreadable"
                           ? "error"
                           : "warning";
    findings.push_back(finding);
  }
  return findings;
}

// Applies config to fresh findings and gives the rest as "rule severity", in their original order,
// which the expected lists rely on.
std::vector<std::string> Reported(const VqmLintConfig& config) {
  std::vector<VqmLintFinding> findings = Findings();
  config.Apply(findings);
  std::vector<std::string> reported;
  for (const VqmLintFinding& finding : findings) {
    reported.push_back(finding.rule + " " + finding.severity);
  }
  return reported;
}

// Each case passes its lists through FromArguments and then For, so the file and the command line
// are tested together as well as alone.
TEST_F(VqmLintConfigTest, TheFileFoundForTheDocumentAndTheCommandLineChooseTheRules) {
  static const struct {
    const char* label;
    // The file and where it stands (relative to the root), none when where is "".
    const char* where;
    const char* file;
    std::vector<std::string> select, ignore, severity;
    std::vector<std::string> reported;
  } kCases[] = {
      {"nothing configured",
       "",
       "",
       {},
       {},
       {},
       {"unknown-element error", "boolean warning", "range-order warning", "unreadable error"}},
      {"select on the command line",
       "",
       "",
       {"boolean"},
       {},
       {},
       {"boolean warning", "unreadable error"}},
      {"ignore and severity on the command line",
       "",
       "",
       {},
       {"boolean", "range-order"},
       {"unknown-element=warning"},
       {"unknown-element warning", "unreadable error"}},
      {"a file beside the document",
       "defs/static/vqm-lint.json",
       R"({"ignore": ["boolean"], "severity": {"range-order": "error"}})",
       {},
       {},
       {},
       {"unknown-element error", "range-order error", "unreadable error"}},
      {"a file two folders above",
       "vqm-lint.json",
       R"({"select": ["unknown-element", "range-order"]})",
       {},
       {},
       {},
       {"unknown-element error", "range-order warning", "unreadable error"}},
      {"the command line's select over the file's select and ignore",
       "defs/vqm-lint.json",
       R"({"select": ["boolean"], "ignore": ["range-order"]})",
       {"range-order"},
       {},
       {},
       {"range-order warning", "unreadable error"}},
      {"the command line's ignore and severity over the file's",
       "defs/vqm-lint.json",
       R"({"ignore": ["range-order"], "severity": {"boolean": "error", "range-order": "error"}})",
       {},
       {"unknown-element"},
       {"boolean=warning"},
       {"boolean warning", "range-order error", "unreadable error"}},
      {"an unreadable file is reported whatever is ignored",
       "",
       "",
       {},
       {"unreadable", "unknown-element"},
       {},
       {"boolean warning", "range-order warning", "unreadable error"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    // The three places the cases write to. A file left in a nearer folder would be found before
    // the one the case is about. Removing a missing file is no error.
    fs::remove(_root / "vqm-lint.json");
    fs::remove(_root / "defs" / "vqm-lint.json");
    fs::remove(_root / "defs" / "static" / "vqm-lint.json");
    // Tests the first character: where is "" when the case has no file.
    if (*c.where) Write(c.where, c.file);
    VqmLintConfig commandLine, config;
    std::string error;
    ASSERT_EQ(VqmLintConfig::FromArguments(c.select, c.ignore, c.severity, commandLine, error), 0)
        << error;
    ASSERT_EQ(VqmLintConfig::For(Document(), commandLine, config, error), 0) << error;
    // Shows which file was taken, and that the path survives the command line being laid over it.
    EXPECT_EQ(config.GetPath(), *c.where ? (_root / c.where).string() : "");
    // In the case of ignore and severity over the file's, the file's ignore list is replaced, so
    // "range-order" comes back with the file's "error". "boolean" falls from "error" to "warning",
    // and "unknown-element" is left out.
    EXPECT_EQ(Reported(config), c.reported);
  }
}

TEST_F(VqmLintConfigTest, TheSearchStopsAtTheRepositoryRoot) {
  fs::create_directories(_root / "repository" / ".git");
  fs::create_directories(_root / "repository" / "defs");
  // Leaves the inner repository's ".git" as the one boundary in the tree, so the two lookups below
  // differ just by the repository they start in.
  fs::remove_all(_root / ".git");
  Write("vqm-lint.json", R"({"ignore": ["boolean"]})");
  // The file at the top is out of reach from inside the repository, while the next lookup, from
  // outside it, finds that same file.
  EXPECT_EQ(VqmLintConfig::FindFile((_root / "repository" / "defs" / "a.xml").string()), "");
  EXPECT_EQ(VqmLintConfig::FindFile((_root / "defs" / "a.xml").string()),
            (_root / "vqm-lint.json").string());
  // A worktree's ".git" is a file.
  fs::remove_all(_root / "repository" / ".git");
  // The search asks only whether ".git" exists, so the content is of no account. The folder of
  // that name has to be gone before a file can take its place.
  Write("repository/.git", "gitdir: elsewhere\n");
  EXPECT_EQ(VqmLintConfig::FindFile((_root / "repository" / "defs" / "a.xml").string()), "");
}

TEST_F(VqmLintConfigTest, AnUnknownRuleOrAMalformedFileIsRefusedSayingWhere) {
  static const struct {
    const char* file;  // none for null
    std::vector<std::string> select, ignore, severity;
    // A part of the expected message, which also labels the case in a failure.
    const char* error;
  } kCases[] = {
      {nullptr,
       {"unknown-elemnt"},
       {},
       {},
       "--select: unknown rule \"unknown-elemnt\" (did you mean \"unknown-element\"?)"},
      {nullptr,
       {},
       {"bolean"},
       {},
       "--ignore: unknown rule \"bolean\" (did you mean \"boolean\"?)"},
      {nullptr, {}, {}, {"boolean"}, "--severity: \"boolean\" is not RULE=error or RULE=warning"},
      {nullptr, {}, {}, {"boolean=fatal"}, "the severity \"fatal\" is neither error nor warning"},
      {nullptr, {}, {}, {"boolen=error"}, "unknown rule \"boolen\" (did you mean \"boolean\"?)"},
      {R"({"ignore": ["range-ordr"]})",
       {},
       {},
       {},
       "\"ignore\": unknown rule \"range-ordr\" (did you mean \"range-order\"?)"},
      {R"({"ignore": "boolean"})", {}, {}, {}, "\"ignore\" must be an array of rule names"},
      {R"({"select": [1]})", {}, {}, {}, "\"select\" must be an array of rule names"},
      {R"({"severity": {"boolean": 2}})", {}, {}, {}, "the severity \"2\" is neither"},
      {R"({"severity": ["boolean"]})", {}, {}, {}, "\"severity\" must be an object"},
      {R"({"ignored": []})", {}, {}, {}, "unknown key \"ignored\""},
      {R"(["boolean"])", {}, {}, {}, "the document must be an object"},
      {R"({"ignore": ["boolean"],})", {}, {}, {}, "malformed JSON: "},
      {"", {}, {}, {}, "malformed JSON: "},
  };
  const fs::path file = _root / "defs" / "vqm-lint.json";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    fs::remove(file);
    // Null means no file, while "" writes an empty one, which must be refused as malformed JSON.
    if (c.file) Write("defs/vqm-lint.json", c.file);
    VqmLintConfig commandLine, config;
    std::string error;
    int status = VqmLintConfig::FromArguments(c.select, c.ignore, c.severity, commandLine, error);
    // For runs only when the arguments were accepted; otherwise it would replace the status and
    // error under test.
    if (status == 0) status = VqmLintConfig::For(Document(), commandLine, config, error);
    EXPECT_EQ(status, VqmExitStatus::kUnusable);
    EXPECT_THAT(error, HasSubstr(c.error));
    // Errors of a file name its full path, as several folders could have supplied it; those of
    // options name the option instead.
    if (c.file) {
      EXPECT_THAT(error, HasSubstr("configuration " + file.string() + ": "));
    }
  }
  // A folder in the file's place is no configuration.
  fs::remove(_root / "defs" / "vqm-lint.json");
  // The last case's file had to be removed first, since a folder cannot be created over it. The
  // search accepts the folder by name, so the failure comes from reading it.
  fs::create_directories(_root / "defs" / "vqm-lint.json");
  VqmLintConfig config;
  std::string error;
  EXPECT_EQ(VqmLintConfig::For(Document(), VqmLintConfig(), config, error),
            VqmExitStatus::kUnusable);
  EXPECT_THAT(error, HasSubstr("is a directory"));
}

}  // namespace
