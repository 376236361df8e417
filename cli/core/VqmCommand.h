// VqmCommand: one command of the vqm tool ("show", "check", "gpu", ...). The application
// (VqmApp) gives each command a subcommand of the command line, on which the command declares
// its own options beside the common ones, then runs the chosen command on an opened session.
//
// A command writes its whole output into a text that the application prints only when the
// command succeeded, so that nothing is half-written. A new command is one subclass, listed in
// VqmApp. Commands live as long as the application; one runs per process.
#ifndef VQM_COMMAND_H
#define VQM_COMMAND_H

#include <string>

#include <CLI/CLI.hpp>

#include "VqmInputFile.h"

class VqmSession;

class VqmCommand {
 public:
  virtual ~VqmCommand() = default;

  // The command's name on the command line.
  virtual const char* GetName() const = 0;
  // One line saying what the command does, for --help.
  virtual const char* GetDescription() const = 0;
  // Declares the command's own options and arguments on its subcommand.
  virtual void DeclareOptions(CLI::App& subcommand) = 0;
  // Whether the command needs the initialised tools of the render mode (VqmSession::OpenTools).
  virtual bool NeedsTools() const = 0;
  // Whether the command takes the common option ("--json", "--mode", ...); the application
  // declares only those on its subcommand (the others are unknown options there, refused with a
  // message that names the command). By default a command takes all.
  virtual bool UsesOption(const std::string&) const { return true; }
  // The files that the command reads as its command line names them ("-": standard input), each
  // with the name that the command line gives it ("FILE", "--devices"). The application refuses
  // a command line that gives "-" for more than one of them and --settings; a command that
  // reads standard input for itself names it here ("-" under what it carries). None by default.
  virtual VqmInputFile::Inputs GetInputs() const { return {}; }
  // Whether the command fails (status 2) when the tools' reading of their definition file
  // stopped early (its --strict); the application warns of such a reading in any case.
  virtual bool FailsOnStoppedReading() const { return false; }
  // Declares --strict, which makes FailsOnStoppedReading of the command answer strict.
  static void DeclareStrict(CLI::App& subcommand, bool& strict) {
    subcommand.add_flag("--strict", strict,
                        "Exit with status 2 when the reading of the definition file stopped early");
  }
  // Runs the command, writing its whole output into out: 0 when done, otherwise the exit status
  // with error set (VqmExitStatus::kUnusable for a mistake in the user's input).
  virtual int Run(VqmSession& session, std::string& out, std::string& error) = 0;
};

#endif
