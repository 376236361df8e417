// VqmCompletion: the bash completion of vqm, made from the tool's own command line declaration
// (VqmApp::Declare): the commands, each command's options, the render modes after --mode, files
// and folders where an option or argument names one, and the preset names after --preset, which
// the completion asks the tool itself for ("vqm show --json" with the options of the line being
// completed, so that they are the presets of the definition in use). The build writes it with
// vqm_docs; it is installed as share/bash-completion/completions/vqm. Stateless.
#ifndef VQM_COMPLETION_H
#define VQM_COMPLETION_H

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

class VqmCompletion {
 public:
  // The bash script that completes the command lines of the declared application app.
  static std::string Render(const CLI::App& app);

 private:
  // The long and short names of the options, separated by blanks; with values only when
  // valued, else only the flags.
  static std::string _Names(const std::vector<const CLI::Option*>& options, bool valued);
};

#endif
