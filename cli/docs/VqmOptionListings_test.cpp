// For every command, --help, the man page and the completion list exactly the options that the
// command accepts: each listed option is accepted, each accepted option is listed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>

#include "VqmApp.h"
#include "VqmCommonOptions.h"
#include "VqmCompletion.h"
#include "VqmExitStatus.h"
#include "VqmManPage.h"
#include "VqmTestProcess_testing.h"

namespace {
using Names = std::set<std::string>;

// The long option names ("--mode") in text, written as roff writes them when roff.
Names LongNames(const std::string& text, bool roff) {
  const std::regex pattern(roff ? R"(\\fB((\\-)+[a-z\\-]+)\\fR)" : R"((^|[\s,])(--[a-z][a-z-]*))");
  Names names;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    std::string name = (*it)[roff ? 1 : 2];
    if (roff) name = std::regex_replace(name, std::regex(R"(\\-)"), "-");
    if (name.compare(0, 2, "--") == 0) names.insert(name);
  }
  return names;
}

// The options that "vqm COMMAND --help" lists.
Names HelpNames(const std::string& command) {
  const VqmTestProcess::Result run = VqmTestProcess::Run({command, "--help"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::string options;
  for (const std::string& line : VqmTestProcess::Lines(run.out)) {
    if (line.compare(0, 3, "  -") == 0) options += line.substr(0, line.find("  ", 2)) + "\n";
  }
  return LongNames(options, false);
}

// The options of the man page's entry of command.
Names ManNames(const std::string& page, const CLI::App& app, const std::string& command) {
  const std::size_t start = page.find(".TP\n\\fB" + command + "\\fR");
  EXPECT_NE(start, std::string::npos) << command;
  std::size_t end = page.find(".SH OPTIONS");
  for (const CLI::App* other : app.get_subcommands({})) {
    const std::size_t next = page.find(".TP\n\\fB" + other->get_name() + "\\fR", start + 1);
    if (next != std::string::npos && next < end) end = next;
  }
  Names names = LongNames(page.substr(start, end - start), true);
  names.insert("--help");  // every command takes it; the page says so once
  return names;
}

// The options that the bash completion offers after "vqm COMMAND --".
Names CompletionNames(const std::string& script, const std::string& command) {
  const VqmTestProcess::Result run = VqmTestProcess::RunProgram(
      "bash", {"-c",
               "source \"$1\"; COMP_WORDS=(vqm \"$2\" --); COMP_CWORD=2; _vqm; "
               "printf '%s\\n' \"${COMPREPLY[@]}\"",
               "bash", script, command});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = VqmTestProcess::Lines(run.out);
  return Names(lines.begin(), lines.end());
}

// Whether "vqm COMMAND OPTION [VALUE]" parses: the tool then refuses the unknown option after it,
// not OPTION. A command with a required argument is given one after that.
bool Accepts(const CLI::App& command, const std::string& option, const std::string& value) {
  std::vector<std::string> args = {command.get_name(), option};
  if (!value.empty()) args.push_back(value);
  args.push_back("--no-such-option");
  for (const CLI::Option* positional : command.get_options({})) {
    if (positional->get_positional() && positional->get_required()) args.push_back("file.xml");
  }
  const VqmTestProcess::Result run = VqmTestProcess::Run(args);
  EXPECT_EQ(run.status, VqmExitStatus::kUnusable) << run.err;
  const bool refused = run.err.find("unknown option \"" + option + "\"") != std::string::npos ||
                       run.err.find("does not use " + option) != std::string::npos ||
                       run.err.find(option + " is an option of") != std::string::npos;
  EXPECT_TRUE(refused || run.err.find("--no-such-option") != std::string::npos) << run.err;
  return !refused;
}

// A value that the option takes: a member of its list, else one that fits its value name.
std::string SampleValue(const CLI::Option& option) {
  if (option.get_items_expected_max() == 0) return "";
  const std::string type = option.get_type_name();
  std::smatch member;
  if (std::regex_search(type, member, std::regex(R"(\{([a-z]+))"))) return member[1];
  const std::string name = VqmManPage::ValueName(option);
  if (name == "MODE") return "static";
  if (name == "ID") return "0x10DE";
  if (name == "N") return "1";
  if (name == "NAME=VALUE") return "A=1";
  return "x";
}

TEST(VqmOptionListingsTest, HelpManPageAndCompletionListExactlyWhatEachCommandAccepts) {
  VqmApp vqm;
  CLI::App app(VqmApp::kDescription, "vqm");
  vqm.Declare(app);
  const std::string page = VqmManPage::Render(app, "1.2.3", "2026-12-25");
  const std::string script =
      ::testing::TempDir() + "vqm-listings-" + std::to_string(getpid()) + ".bash";
  std::ofstream(script) << VqmCompletion::Render(app);
  // Every option that some command declares, with a value it takes.
  std::map<std::string, std::string> every;
  for (const CLI::App* command : app.get_subcommands({})) {
    for (const CLI::Option* option : command->get_options({})) {
      if (option->nonpositional() && !option->get_group().empty() && option->check_lname("help")) {
        continue;
      }
      for (const std::string& name : option->get_lnames()) {
        if (!option->get_group().empty()) every.emplace("--" + name, SampleValue(*option));
      }
    }
  }
  for (const std::string& name : VqmCommonOptions::Names()) ASSERT_TRUE(every.count(name)) << name;
  for (const CLI::App* command : app.get_subcommands({})) {
    const std::string name = command->get_name();
    SCOPED_TRACE(name);
    const Names help = HelpNames(name);
    EXPECT_EQ(ManNames(page, app, name), help);
    EXPECT_EQ(CompletionNames(script, name), help);
    Names accepted = {"--help"};
    for (const auto& [option, value] : every) {
      if (Accepts(*command, option, value)) accepted.insert(option);
    }
    EXPECT_EQ(accepted, help);
  }
  std::remove(script.c_str());
}

TEST(VqmOptionListingsTest, TheManPageDescribesEachOptionOnce) {
  VqmApp vqm;
  CLI::App app(VqmApp::kDescription, "vqm");
  vqm.Declare(app);
  const std::string page = VqmManPage::Render(app, "1.2.3", "2026-12-25");
  for (const char* option : {"\\-h\\fR, \\fB\\-\\-help", "\\-\\-graphic\\-path", "\\-\\-preset"}) {
    const std::string entry = std::string(".TP\n\\fB") + option + "\\fR";
    const std::size_t first = page.find(entry);
    ASSERT_NE(first, std::string::npos) << option;
    EXPECT_EQ(page.find(entry, first + 1), std::string::npos) << option;
  }
}
}  // namespace
