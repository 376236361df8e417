/*
 * Turns the CLI11 declaration into plain records of commands and options that a script writer can
 * walk without asking CLI11 again. Of classifies one option; Commands applies it first to the
 * common options that a subcommand takes and then to its own, and TopLevel applies it to the
 * options of the application. Which options count as common is left to VqmManPage, so the
 * completions and the manual page divide them alike.
 */
#include "VqmCompletionModel.h"

#include "VqmLintRules.h"
#include "VqmManPage.h"
#include "VqmRenderModes.h"

namespace {
// The members of a list check ("FORMAT:{gnu,json,sarif}"), or none.
std::vector<std::string> Members(const std::string& type) {
  // For "FORMAT:{gnu,json,sarif}" open is 6 and close is 22, so the 14 characters from position 8
  // on are split at the commas. A type without such a list gives no members.
  const std::size_t open = type.find(":{");
  const std::size_t close = type.rfind('}');
  std::vector<std::string> members;
  if (open == std::string::npos || close == std::string::npos || close < open) return members;
  std::string item;
  for (char c : type.substr(open + 2, close - open - 2)) {
    if (c == ',') {
      members.push_back(item);
      item.clear();
    } else if (c != ' ') {
      item += c;
    }
  }
  // No comma follows the last member, so the loop leaves it in item.
  members.push_back(item);
  return members;
}

std::vector<std::string> RenderModeNames() {
  std::vector<std::string> names;
  // The added separator ends the last name like the others: "a, b" becomes "a, b, " and the loop
  // needs no case for the tail.
  std::string list = VqmRenderModes::ListNames() + ", ";
  for (std::size_t comma; (comma = list.find(", ")) != std::string::npos;) {
    names.push_back(list.substr(0, comma));
    list.erase(0, comma + 2);
  }
  return names;
}

// The names of the lint rules, in their table's order.
std::vector<std::string> RuleNames() {
  std::vector<std::string> names;
  for (const VqmLintRules::Rule& rule : VqmLintRules::kRules) names.emplace_back(rule.name);
  return names;
}
}  // namespace

// The program goes by indentation: it starts at the key "presets" two blanks deep, stops at the
// bracket that closes it, and takes only names six blanks deep, so names nested deeper are passed
// over. A change in the layout of the JSON would leave it printing nothing.
const char VqmCompletionModel::kPresetNames[] =
    "/^  \"presets\": \\[/ { inside = 1; next } inside && /^  \\]/ { exit } "
    "inside && /^      \"name\": \"/ { sub(/^      \"name\": \"/, \"\"); sub(/\",?$/, \"\"); print "
    "}";

std::string VqmCompletionModel::SingleQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

VqmCompletionModel::Option VqmCompletionModel::Of(const CLI::Option& option) {
  Option model;
  for (const std::string& name : option.get_snames()) model.names.push_back("-" + name);
  for (const std::string& name : option.get_lnames()) model.names.push_back("--" + name);
  model.description = option.get_description();
  model.repeatable = option.get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll;
  // A flag takes no value: it keeps ValueNone and has no choices.
  if (option.get_items_expected_max() == 0) return model;
  const std::string type = VqmManPage::ValueName(option);
  model.choices = Members(option.get_type_name());
  if (type == "MODE") model.choices = RenderModeNames();
  if (type == "RULE" || type == "[RULE]") model.choices = RuleNames();
  // The order decides: a known set of values wins over the name --preset, and that name wins over
  // the type word.
  if (!model.choices.empty()) {
    model.value = ValueChoice;
  } else if (option.check_lname("preset")) {
    model.value = ValuePreset;
  } else if (type == "FILE" || type == "LIST" || type == "[PATH]" || type == "PATH") {
    model.value = ValueFile;
  } else if (type == "DIRS") {
    model.value = ValueFolder;
  } else {
    model.value = ValueText;
  }
  return model;
}

std::vector<VqmCompletionModel::Command> VqmCompletionModel::Commands(const CLI::App& app) {
  const std::vector<const CLI::Option*> common = VqmManPage::CommonOptions(app);
  std::vector<Command> commands;
  for (const CLI::App* subcommand : app.get_subcommands({})) {
    Command command{subcommand->get_name(), subcommand->get_description(), {}, false};
    for (const CLI::Option* option : VqmManPage::TakenCommon(*subcommand, common)) {
      command.options.push_back(Of(*option));
    }
    for (const CLI::Option* option : VqmManPage::OwnOptions(*subcommand, common)) {
      // A positional is not offered as an option; it only tells whether the command completes file
      // names.
      if (!option->get_positional()) {
        command.options.push_back(Of(*option));
      } else if (Of(*option).value == ValueFile) {
        command.takesFiles = true;
      }
    }
    commands.push_back(command);
  }
  return commands;
}

std::vector<VqmCompletionModel::Option> VqmCompletionModel::TopLevel(const CLI::App& app) {
  std::vector<Option> options;
  for (const CLI::Option* option : app.get_options({})) options.push_back(Of(*option));
  return options;
}

std::vector<std::string> VqmCompletionModel::DefinitionOptions(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : VqmManPage::CommonOptions(app)) {
    // Flags such as --help are left out. A long name is there to take, as CommonOptions finds its
    // options by it.
    if (option->get_items_expected_max() > 0) names.push_back("--" + option->get_lnames().front());
  }
  return names;
}
