// VqmFishCompletion: the fish completion of vqm, made from the same model of the command line
// declaration as the bash and zsh ones (VqmCompletionModel): the commands, each command's
// options with their descriptions, the values of the options that list them, files and folders,
// and the presets of the definitions in use (asked of "vqm show --json" with the options of the
// line). The build writes it with vqm_docs; it is installed in fish's vendor_completions.d.
// Stateless.
#ifndef VQM_FISH_COMPLETION_H
#define VQM_FISH_COMPLETION_H

#include <string>

#include <CLI/CLI.hpp>

class VqmFishCompletion {
 public:
  // The fish script that completes the command lines of the declared application app.
  static std::string Render(const CLI::App& app);
};

#endif
