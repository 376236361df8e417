// VqmDiffCommand: "vqm diff OLD NEW" and "vqm diff [FILE] --against OPTIONS...", what changes in
// the effective definitions (the document of "vqm show --json": parameters, presets, rules and
// forced values, VqmShowDiff) between two definition files (or two graphic-path folders) in one
// situation, or between two situations of one file. The first situation is that of the common
// options; the options after --against replace those of the first situation that they name (a
// repeatable option all its values), the others stay. With --all-modes, each render mode that
// reads the files is compared (a folder: every render mode whose file it holds), else the
// render mode of --mode (of each side, with --against). Each side is read by a fresh vqm
// process (VqmShowReadings).
//
// Exit status as diff's: 0 no difference, 1 differences (written on stdout), 2 when a reading
// fails (diff's trouble), VqmExitStatus::kUnusable for a command line or input that cannot be
// used. A file whose reading stopped early (an XML error, a reader limit) is compared as far as
// it was read, with show's warning on stderr, once per file. JSON: {"old", "new" (each with
// "source"), "modes": [{"renderMode", "old":
// {"gpu"}, "new": {"gpu"} (of the first situation), "situations" (the labels of those read,
// when not restricted to one), "parameters", "presets" (VqmShowDiff; each change with its
// "situations" unless all show it, an override's entries with their "application")}],
// "differences"}.
#ifndef VQM_DIFF_COMMAND_H
#define VQM_DIFF_COMMAND_H

#include <string>
#include <vector>

#include <memory>

#include "VqmCommand.h"
#include "VqmDefinitionFolder.h"
#include "VqmFormat.h"
#include "VqmLinter.h"
#include "VqmOptions.h"
#include "VqmRenderModes.h"

class VqmDiffCommand : public VqmCommand {
 public:
  using Json = VqmFormat::Json;

  const char* GetName() const override { return "diff"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App& subcommand) override;
  bool NeedsTools() const override { return false; }
  VqmInputFile::Inputs GetInputs() const override;
  int Run(VqmSession& session, std::string& out, std::string& error) override;

 private:
  // One side of the comparison: its options and the file or folder it reads ("" for the
  // graphic path of its options).
  struct Side {
    VqmOptions options;
    std::string path;
  };

  // The two sides from the arguments: 0, or VqmExitStatus::kUnusable with error set.
  int _Sides(const VqmSession& session, Side& before, Side& after, std::string& error) const;
  // The render modes to compare: 0, or VqmExitStatus::kUnusable with error set.
  int _Modes(const Side& before, const Side& after,
             std::vector<const VqmRenderModes::Entry*>& modes, std::string& error) const;
  // Sets options to read side in mode (with a folder for a file, kept in folders): 0, or the
  // status of the failure with error set.
  int _Where(const Side& side, const VqmRenderModes::Entry& mode,
             std::vector<std::unique_ptr<VqmDefinitionFolder>>& folders, VqmOptions& options,
             std::string& error) const;
  // The situations that the files of both sides distinguish in modes.
  std::vector<VqmLinter::Situation> _Situations(
      const Side& before, const Side& after,
      const std::vector<const VqmRenderModes::Entry*>& modes) const;

  std::vector<std::string> _paths;
  bool _allModes = false;
  bool _againstHelp = false;
};

#endif
