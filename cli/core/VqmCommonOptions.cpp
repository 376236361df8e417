/*
 * Declares the options that the commands share, each bound to a field of VqmOptions, and parses
 * argument lists against them. _DeclareAll is the one list of options: Declare trims it for a
 * command, Names reads the names back from it, and Parse uses it on an app of its own, so an
 * option added there reaches all three. The bound VqmOptions has to outlive the parsing, because
 * CLI11 writes through references.
 */
#include "VqmCommonOptions.h"

#include "VqmExitStatus.h"
#include "VqmSuggestions.h"

void VqmCommonOptions::Declare(CLI::App& subcommand, VqmOptions& options,
                               const std::function<bool(const std::string&)>& takes) {
  _DeclareAll(subcommand, options);
  if (!takes) return;
  // Everything is declared first and the refused options are then removed. get_option throws on an
  // unknown name, but these names come from the same declarations. If takes("--app") is false, for
  // example, --app becomes an unknown option of this subcommand.
  for (const std::string& name : Names()) {
    if (!takes(name)) subcommand.remove_option(subcommand.get_option(name));
  }
}

std::vector<std::string> VqmCommonOptions::Names() {
  CLI::App app;
  VqmOptions options;
  _DeclareAll(app, options);
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    // CLI11 adds the help flag to every app by itself; it is not a common option and must not be
    // offered to takes.
    if (option == app.get_help_ptr()) continue;
    // get_lnames gives the name without dashes, so "mode" becomes "--mode", the form that takes
    // and get_option receive.
    names.push_back("--" + option->get_lnames().front());
  }
  return names;
}

void VqmCommonOptions::_DeclareAll(CLI::App& subcommand, VqmOptions& options) {
  // A single-valued option given twice takes its last value, as the repeatable ones take all.
  subcommand.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // The defaults set above apply only to options added after them, so they have to stay ahead of
  // the first add_option.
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
            // Only checks the text; the parsed number is dropped. A validator reports success with
            // an empty string, so 0x10DE passes and a word such as "abc" returns the message with
            // the help.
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
  // A list option would otherwise also swallow the plain arguments after its value, so each use
  // takes exactly one. TakeAll overrides the TakeLast default: "--feature A --feature B" keeps
  // both.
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
                  "JSON file with the settings store and the setting controller's state; - for "
                  "standard input")
      ->type_name("FILE");
  subcommand
      .add_option("--locale", options.locale,
                  "Locale of the process (default: the "
                  "environment's)")
      ->type_name("NAME");
  subcommand.add_flag("--json", options.json, "Write one JSON document instead of text");
}

int VqmCommonOptions::Parse(const std::vector<std::string>& args, VqmOptions& options,
                            std::string& error) {
  CLI::App app;
  Declare(app, options);
  std::vector<std::string> reversed = ForParsing(args);
  try {
    // This overload of parse expects the arguments last to first and consumes the vector, hence
    // the local copy from ForParsing.
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return VqmExitStatus::kUnusable;
  }
  return 0;
}

// Prepares arguments for CLI11's vector parse: splits an option with an empty value in two and
// reverses the order. {"--gpu-name=", "--", "--x="} becomes {"--x=", "--", "", "--gpu-name"}.
std::vector<std::string> VqmCommonOptions::ForParsing(const std::vector<std::string>& args) {
  std::vector<std::string> split;
  split.reserve(args.size());
  bool options = true;
  for (const std::string& arg : args) {
    // Stays false from the first "--" on, since what follows is positional and has to be passed
    // unchanged.
    options = options && arg != "--";
    const bool emptyValue =
        options && arg.size() > 3 && arg.compare(0, 2, "--") == 0 && arg.back() == '=';
    split.push_back(emptyValue ? arg.substr(0, arg.size() - 1) : arg);
    if (emptyValue) split.emplace_back();
  }
  return {split.rbegin(), split.rend()};
}
