#include "VqmApp.h"

#include <iostream>
#include <string>

#include "VqmCheckCommand.h"
#include "VqmCoverageCommand.h"
#include "VqmDevicesCommand.h"
#include "VqmDiffCommand.h"
#include "VqmEditCommand.h"
#include "VqmExplainCommand.h"
#include "VqmGpuCommand.h"
#include "VqmLintCommand.h"
#include "VqmLspCommand.h"
#include "VqmSchemaCommand.h"
#include "VqmSession.h"
#include "VqmShowCommand.h"
#include "VqmSuggestions.h"

const char VqmApp::kDescription[] =
    "Shows what the quality library makes of its definition files and settings, as a host "
    "loading it would see it.";

VqmApp::VqmApp() {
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
  if (!_CheckCommandName(argc, argv, error)) {
    std::cerr << "vqm: " << error << "\n";
    return 2;
  }
  _SplitAgainst(argc, argv);
  CLI::App app(kDescription, "vqm");
  const std::vector<std::pair<CLI::App*, VqmCommand*>> subcommands = Declare(app);
  try {
    std::vector<std::string> args = _ForParsing({argv + 1, argv + argc});
    app.parse(args);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "vqm: " << e.what() << "\n";
    return 2;
  }
  for (const auto& [subcommand, command] : subcommands) {
    if (!subcommand->parsed()) continue;
    const std::string refusal = _Refusal(*subcommand, *command);
    if (!refusal.empty()) {
      std::cerr << "vqm: " << refusal << "\n";
      return 2;
    }
    return _RunCommand(*command);
  }
  std::cerr << "vqm: a command is required (" << _CommandNames() << "); see \"vqm --help\"\n";
  return 2;
}

std::vector<std::pair<CLI::App*, VqmCommand*>> VqmApp::Declare(CLI::App& app) {
  app.set_version_flag("-V,--version", &VqmSession::DescribeVersions);
  app.footer("Run \"vqm COMMAND --help\" for the options of a command.\n");
  std::vector<std::pair<CLI::App*, VqmCommand*>> subcommands;
  for (const auto& command : _commands) {
    CLI::App* subcommand = app.add_subcommand(command->GetName(), command->GetDescription());
    _DeclareCommonOptions(*subcommand, _options);
    command->DeclareOptions(*subcommand);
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
  for (const CLI::Option* option : subcommand.get_options()) {
    const std::vector<std::string>& names = option->get_lnames();
    if (option->count() > 0 && !names.empty() && !command.UsesOption("--" + names.front())) {
      return std::string(command.GetName()) + " does not use --" + names.front();
    }
  }
  if (subcommand.remaining().empty()) return "";
  const std::string extra = subcommand.remaining().front();
  const std::string name = extra.substr(0, extra.find('='));
  if (name.size() < 2 || name[0] != '-') {
    return std::string(command.GetName()) + ": unexpected argument \"" + extra + "\"";
  }
  std::vector<std::string> options;
  for (const CLI::Option* option : subcommand.get_options()) {
    if (option->get_group().empty()) continue;
    for (const std::string& lname : option->get_lnames()) options.push_back("--" + lname);
  }
  return std::string(command.GetName()) + ": unknown option \"" + name + "\"" +
         VqmSuggestions::DidYouMean(name, options) + "; see \"vqm " + command.GetName() +
         " --help\"";
}

int VqmApp::ParseCommonOptions(const std::vector<std::string>& args, VqmOptions& options,
                               std::string& error) {
  CLI::App app;
  _DeclareCommonOptions(app, options);
  std::vector<std::string> reversed = _ForParsing(args);
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return 2;
  }
  return 0;
}

std::vector<std::string> VqmApp::_ForParsing(const std::vector<std::string>& args) {
  std::vector<std::string> split;
  split.reserve(args.size());
  bool options = true;
  for (const std::string& arg : args) {
    options = options && arg != "--";
    const bool emptyValue =
        options && arg.size() > 3 && arg.compare(0, 2, "--") == 0 && arg.back() == '=';
    split.push_back(emptyValue ? arg.substr(0, arg.size() - 1) : arg);
    if (emptyValue) split.emplace_back();
  }
  return {split.rbegin(), split.rend()};
}

void VqmApp::_SplitAgainst(int& argc, char** argv) {
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) != "--against") continue;
    _options.against = std::vector<std::string>(argv + i + 1, argv + argc);
    argc = i;
    return;
  }
}

void VqmApp::_DeclareCommonOptions(CLI::App& subcommand, VqmOptions& options) {
  // A single-valued option given twice takes its last value, as the repeatable ones take all.
  subcommand.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  subcommand.add_option("--mode", options.mode, "Render mode: static, dynamic, vr or gi")
      ->type_name("MODE")
      ->capture_default_str();
  subcommand
      .add_option("--graphic-path", options.graphicPath,
                  "Directories (separated by \":\") holding the definition files; default: "
                  "ZULGraphicPath, else the bundled examples")
      ->type_name("DIRS");
  subcommand
      .add_option("--catalog-path", options.catalogPath,
                  "Directories (separated by \":\") holding the message catalogs; default: "
                  "ZULMsgCatalogPath, else the bundled catalogs")
      ->type_name("DIRS");
  subcommand.add_option("--gpu-name", options.gpuName, "Graphics device name the host reports")
      ->type_name("NAME");
  subcommand
      .add_option("--gpu-vendor-id", options.gpuVendorId,
                  "PCI vendor identifier the host reports (e.g. 0x10DE)")
      ->type_name("ID")
      ->check(CLI::Validator(
          [](const std::string& text) {
            unsigned int id = 0;
            return CLI::detail::lexical_cast(text, id)
                       ? std::string()
                       : "\"" + text + "\" is no identifier: " + VqmSuggestions::VendorIdHelp();
          },
          ""));
  subcommand
      .add_option("--gpu-vendor-name", options.gpuVendorName,
                  "Graphics vendor name the host reports (e.g. NVIDIA)")
      ->type_name("NAME");
  subcommand
      .add_option("--feature", options.features,
                  "Rendering feature the graphics layer supports (repeatable)")
      ->type_name("NAME")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  subcommand
      .add_option("--algo", options.algos,
                  "Rendering algorithm the graphics layer supports (repeatable)")
      ->type_name("NAME")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  subcommand
      .add_option("--manager-version", options.managerVersion,
                  "Version of the host's visual quality manager (UVTMinVersion/UVTMaxVersion)")
      ->type_name("N");
  subcommand
      .add_option("--env", options.env,
                  "Environment variable set before the library is used (repeatable)")
      ->type_name("NAME=VALUE")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  subcommand.add_option("--app", options.app, "Application override name")->type_name("NAME");
  subcommand
      .add_option("--settings", options.settings,
                  "JSON file with the settings store and the setting controller's state")
      ->type_name("FILE");
  subcommand
      .add_option("--locale", options.locale,
                  "Locale of the process (default: the "
                  "environment's)")
      ->type_name("NAME");
  subcommand.add_flag("--json", options.json, "Write one JSON document instead of text");
}

int VqmApp::_RunCommand(VqmCommand& command) {
  if (_options.against && std::string(command.GetName()) != "diff") {
    std::cerr << "vqm: --against is an option of \"vqm diff\" only\n";
    return 2;
  }
  VqmSession session(_options);
  std::string out;
  std::string error;
  int status = session.Open(error);
  if (status == 0 && command.NeedsTools()) status = session.OpenTools(error);
  if (status == 0) status = command.Run(session, out, error);
  if (status != 0) {
    // A command whose status is its finding (diff) has written its output and has no message.
    if (!error.empty()) std::cerr << "vqm: " << error << "\n";
    return status;
  }
  std::cout << out << std::flush;
  const bool stopped = session.GetReading().GetStop().has_value();
  if (stopped) std::cerr << session.GetReading().StopWarning() << "\n";
  if (!std::cout) return 1;
  return stopped && command.FailsOnStoppedReading() ? 2 : 0;
}
