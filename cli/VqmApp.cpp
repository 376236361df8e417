/*
 * Turns a command line into the run of one subcommand. Run checks the command word, cuts off the
 * "--against" tail and the operands after "--", and lets CLI11 parse what is left. It then hands
 * the operands back to the parsed subcommand, goes through the refusals and runs the command in a
 * session opened with _options. The cuts have to come before the parse, or CLI11 would see those
 * words as arguments of the command. _options and _requiredOperands carry results between the
 * steps and are not reset, so an object serves one Run.
 */
#include "VqmApp.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "VqmCheckCommand.h"
#include "VqmCommonOptions.h"
#include "VqmCoverageCommand.h"
#include "VqmDevicesCommand.h"
#include "VqmDiffCommand.h"
#include "VqmEditCommand.h"
#include "VqmExitStatus.h"
#include "VqmExplainCommand.h"
#include "VqmGpuCommand.h"
#include "VqmLintCommand.h"
#include "VqmLspCommand.h"
#include "VqmSchemaCommand.h"
#include "VqmSession.h"
#include "VqmShowCommand.h"
#include "VqmSuggestions.h"
#include "VqmTextTable.h"

const char VqmApp::kDescription[] =
    "Shows what the quality library makes of its definition files and settings, as a host "
    "loading it would see it.";

VqmApp::VqmApp() {
  // The order here is the order of the names in the usage messages, which the tests compare as
  // text.
  _commands.push_back(std::make_unique<VqmShowCommand>());
  _commands.push_back(std::make_unique<VqmCheckCommand>());
  _commands.push_back(std::make_unique<VqmGpuCommand>());
  _commands.push_back(std::make_unique<VqmEditCommand>());
  _commands.push_back(std::make_unique<VqmExplainCommand>());
  _commands.push_back(std::make_unique<VqmLintCommand>());
  _commands.push_back(std::make_unique<VqmDiffCommand>());
  _commands.push_back(std::make_unique<VqmDevicesCommand>());
  _commands.push_back(std::make_unique<VqmCoverageCommand>());
  _commands.push_back(std::make_unique<VqmLspCommand>());
  _commands.push_back(std::make_unique<VqmSchemaCommand>());
}

int VqmApp::Run(int argc, char** argv) {
  std::string error;
  // Done before CLI11 sees the arguments, so that a mistyped command gets the list of names and a
  // suggestion.
  if (!_CheckCommandName(argc, argv, error)) {
    std::cerr << "vqm: " << VqmTextTable::Visible(error) << "\n";
    return VqmExitStatus::kUnusable;
  }
  _SplitAgainst(argc, argv);
  CLI::App app(kDescription, "vqm");
  const std::vector<std::pair<CLI::App*, VqmCommand*>> subcommands = Declare(app);
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::vector<std::string> operands = _TakeOperands(app, args);
  try {
    // CLI11's parse of a vector reads from its back, so the arguments have to be in reverse order
    // by now. It also consumes them: args is not the command line any more afterwards.
    args = VqmCommonOptions::ForParsing(args);
    app.parse(args);
  } catch (const CLI::Success& e) {
    // Success, thrown for help and version, derives from ParseError, so its handler has to stand
    // before the other one.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "vqm: " << VqmTextTable::Visible(e.what()) << "\n";
    return VqmExitStatus::kUnusable;
  }
  for (const auto& [subcommand, command] : subcommands) {
    if (!subcommand->parsed()) continue;
    // The first refusal wins and gives the one message. Operands go in first, because a required
    // argument may arrive only with them.
    std::string refusal = _AddOperands(*subcommand, operands);
    if (refusal.empty()) refusal = _Refusal(*subcommand, *command);
    if (refusal.empty()) refusal = _StandardInputRefusal(*command);
    if (!refusal.empty()) {
      std::cerr << "vqm: " << VqmTextTable::Visible(refusal) << "\n";
      return VqmExitStatus::kUnusable;
    }
    return _RunCommand(*command);
  }
  std::cerr << "vqm: a command is required (" << _CommandNames() << "); see \"vqm --help\"\n";
  return VqmExitStatus::kUnusable;
}

std::vector<std::pair<CLI::App*, VqmCommand*>> VqmApp::Declare(CLI::App& app) {
  app.set_version_flag("-V,--version", &VqmSession::DescribeVersions);
  app.footer("Run \"vqm COMMAND --help\" for the options of a command.\n");
  std::vector<std::pair<CLI::App*, VqmCommand*>> subcommands;
  for (const auto& command : _commands) {
    CLI::App* subcommand = app.add_subcommand(command->GetName(), command->GetDescription());
    // A command's help is that command's options: the pointer to them is the tool's own help.
    subcommand->footer("");
    // Names the command itself and not the loop's pointer, so the lambda's reference stays valid
    // after this iteration.
    const VqmCommand& taker = *command;
    VqmCommonOptions::Declare(*subcommand, _options, [&taker](const std::string& option) {
      return taker.UsesOption(option);
    });
    command->DeclareOptions(*subcommand);
    // Leftover arguments then stay in remaining() and do not end the parse with an exception;
    // _Refusal makes its own message from them.
    subcommand->allow_extras();
    subcommands.emplace_back(subcommand, command.get());
  }
  return subcommands;
}

bool VqmApp::_CheckCommandName(int argc, char** argv, std::string& error) const {
  if (argc < 2 || argv[1][0] == '-') return true;
  for (const auto& command : _commands) {
    if (std::string(argv[1]) == command->GetName()) return true;
  }
  std::vector<std::string> names;
  for (const auto& command : _commands) names.push_back(command->GetName());
  const std::string closest = VqmSuggestions::Closest(argv[1], names);
  error = "unknown command \"" + std::string(argv[1]) + "\" (" + _CommandNames() + ")" +
          (closest.empty() ? "" : "; did you mean \"" + closest + "\"?");
  return false;
}

std::string VqmApp::_CommandNames() const {
  std::string names;
  for (const auto& command : _commands) {
    names += (names.empty() ? "" : ", ") + std::string(command->GetName());
  }
  return names;
}

std::string VqmApp::_Refusal(const CLI::App& subcommand, const VqmCommand& command) {
  std::vector<std::string> remaining = subcommand.remaining();
  // "--" ends the options; CLI11 leaves it over.
  remaining.erase(std::remove(remaining.begin(), remaining.end(), "--"), remaining.end());
  if (remaining.empty()) return "";
  const std::string extra = remaining.front();
  // Cuts a value off the option: "--preest=High" becomes "--preest", and without "=" the text
  // stays whole. A lone "-" is shorter than two characters and counts as an argument.
  const std::string name = extra.substr(0, extra.find('='));
  if (name.size() < 2 || name[0] != '-') {
    return std::string(command.GetName()) + ": unexpected argument \"" + extra + "\"";
  }
  if (name == "--against") return "--against is an option of \"vqm diff\" only";
  const std::vector<std::string> common = VqmCommonOptions::Names();
  if (std::find(common.begin(), common.end(), name) != common.end()) {
    return std::string(command.GetName()) + " does not use " + name;
  }
  std::vector<std::string> options;
  for (const CLI::Option* option : subcommand.get_options()) {
    // CLI11 hides options with an empty group from the help, so they are not suggested either.
    // get_lnames gives names without dashes, which are put back to compare with name.
    if (option->get_group().empty()) continue;
    for (const std::string& lname : option->get_lnames()) options.push_back("--" + lname);
  }
  return std::string(command.GetName()) + ": unknown option \"" + name + "\"" +
         VqmSuggestions::DidYouMean(name, options) + "; see \"vqm " + command.GetName() +
         " --help\"";
}

std::string VqmApp::_StandardInputRefusal(const VqmCommand& command) const {
  VqmInputFile::Inputs inputs = command.GetInputs();
  if (_options.settings) inputs.emplace_back("--settings", *_options.settings);
  VqmOptions against;
  std::string unparsed;
  if (_options.against && VqmCommonOptions::Parse(*_options.against, against, unparsed) == 0 &&
      against.settings) {
    inputs.emplace_back("--settings after --against", *against.settings);
  }
  const std::string refusal = VqmInputFile::StandardInputRefusal(inputs);
  return refusal.empty() ? "" : std::string(command.GetName()) + ": " + refusal;
}

std::vector<std::string> VqmApp::_TakeOperands(CLI::App& app, std::vector<std::string>& args) {
  // The search starts at the second argument, so the command word stays and args.front() below has
  // an entry. {"gpu", "--json", "--", "-x"} leaves {"gpu", "--json"} and gives {"-x"}.
  const auto end =
      std::find(args.begin() + std::min<std::size_t>(args.size(), 1), args.end(), "--");
  if (end == args.end()) return {};
  std::vector<std::string> operands(end + 1, args.end());
  args.erase(end, args.end());
  // The command's required arguments may come after "--": the parse of the options before it
  // must not miss them; _AddOperands checks them.
  for (CLI::App* command : app.get_subcommands({})) {
    if (command->get_name() != args.front()) continue;
    for (CLI::Option* option : command->get_options()) {
      if (option->get_positional() && option->get_required()) {
        option->required(false);
        _requiredOperands.push_back(option);
      }
    }
  }
  return operands;
}

std::string VqmApp::_AddOperands(CLI::App& subcommand,
                                 const std::vector<std::string>& operands) const {
  // next keeps its place from one positional to the following one, and count() includes values
  // parsed before "--". With two positionals of one value each, operands a, b, c fill both and
  // leave c to be refused.
  auto next = operands.begin();
  for (CLI::Option* option : subcommand.get_options()) {
    if (!option->get_positional() || option->get_group().empty()) continue;
    bool added = false;
    for (; next != operands.end() &&
           option->count() < static_cast<std::size_t>(option->get_items_expected_max());
         ++next) {
      option->add_result(*next);
      added = true;
    }
    // The parse is over, so the added values reach the option's target only through this call.
    if (added) option->run_callback();
  }
  if (next != operands.end()) {
    return subcommand.get_name() + ": unexpected argument \"" + *next + "\"";
  }
  for (const CLI::Option* option : _requiredOperands) {
    if (option->count() == 0) return option->get_name() + " is required";
  }
  return "";
}

void VqmApp::_SplitAgainst(int& argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) != "diff") return;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) != "--against") continue;
    // For "vqm diff a.xml --against --settings -" argc drops from 6 to 3 and against holds
    // {"--settings", "-"}. A tail with nothing after it still sets against, to an empty list.
    _options.against = std::vector<std::string>(argv + i + 1, argv + argc);
    argc = i;
    return;
  }
}

int VqmApp::_RunCommand(VqmCommand& command) {
  VqmSession session(_options);
  std::string out;
  std::string error;
  int status = session.Open(error);
  if (status == 0 && command.NeedsTools()) status = session.OpenTools(error);
  if (status == 0) status = command.Run(session, out, error);
  if (status != 0) {
    // A command whose status is its finding (diff) has written its output and has no message.
    if (!error.empty()) std::cerr << "vqm: " << VqmTextTable::Visible(error) << "\n";
    return status;
  }
  // Flushing brings a failed write, as on a full disk, into the stream's state before it is tested
  // below.
  std::cout << out << std::flush;
  const bool stopped = session.GetReading().GetStop().has_value();
  if (stopped) std::cerr << VqmTextTable::Visible(session.GetReading().StopWarning()) << "\n";
  if (!std::cout) return 1;
  return stopped && command.FailsOnStoppedReading() ? 2 : 0;
}
