// VqmZshCompletion: the zsh completion of vqm (a "#compdef vqm" function), made from the same
// model of the command line declaration as the bash and fish ones (VqmCompletionModel): the
// commands with their descriptions, each command's options through _arguments, the values of
// the options that list them, files and folders, and the presets of the definitions in use
// (asked of "vqm show --json" with the options of the line). The build writes it with vqm_docs;
// it is installed as share/zsh/vendor-completions/_vqm. Stateless.
#ifndef VQM_ZSH_COMPLETION_H
#define VQM_ZSH_COMPLETION_H

#include <string>

#include <CLI/CLI.hpp>

class VqmZshCompletion {
 public:
  // The zsh completion function of the declared application app.
  static std::string Render(const CLI::App& app);
};

#endif
