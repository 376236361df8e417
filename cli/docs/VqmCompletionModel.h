// VqmCompletionModel: the tool's command line declaration (VqmApp::Declare) as the shell
// completions see it: the commands with their descriptions, each command's options (its own and
// the common ones it takes, with the help) with what their values are (render modes, lint rules,
// the members of a list, presets, files, folders, free text), and whether the command takes file
// arguments. The bash, zsh and fish completions are all made from it, so that they offer the
// same. Stateless.
#ifndef VQM_COMPLETION_MODEL_H
#define VQM_COMPLETION_MODEL_H

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

class VqmCompletionModel {
 public:
  enum EValue { ValueNone, ValueText, ValueChoice, ValuePreset, ValueFile, ValueFolder };

  struct Option {
    // "-h", "--help"; short names first.
    std::vector<std::string> names;
    std::string description;
    EValue value = ValueNone;
    // The values offered for ValueChoice (render modes, lint rules, the members of a list).
    std::vector<std::string> choices;
    bool repeatable = false;
  };

  struct Command {
    std::string name;
    std::string description;
    std::vector<Option> options;
    bool takesFiles = false;
  };

  // The commands of the declared application app, in their order.
  static std::vector<Command> Commands(const CLI::App& app);
  // The options of app itself (help, version).
  static std::vector<Option> TopLevel(const CLI::App& app);
  // The long names of the valued common options, which choose the definitions whose presets
  // the completion of --preset offers.
  static std::vector<std::string> DefinitionOptions(const CLI::App& app);
  // The awk program that prints the preset names of "vqm show --json", one a line.
  static const char kPresetNames[];
  // text as one word in single quotes for bash and zsh ("it's" as 'it'\''s').
  static std::string SingleQuoted(const std::string& text);
  // The option as the model sees it.
  static Option Of(const CLI::Option& option);
};

#endif
