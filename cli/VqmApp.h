// VqmApp: the vqm command line. It declares the commands and the options that every command
// accepts, parses the arguments, opens a session as the chosen command needs it, runs the
// command and prints its output on stdout, or one message on stderr.
//
// Exit statuses: 0 done (also for --help and --version), 1 when the library or its tools cannot
// be had, VqmExitStatus::kUnusable (64) for a usage or input error (unknown option or command,
// bad value, unreadable or malformed settings file, missing definition file, unknown render mode
// or preset), whatever the command; the other statuses are the command's own results.
// One application per process.
#ifndef VQM_APP_H
#define VQM_APP_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "VqmCommand.h"
#include "VqmOptions.h"

class VqmApp {
 public:
  VqmApp();

  // What the tool does, in one sentence: the first line of --help.
  static const char kDescription[];

  // Runs the command line argv; answers the exit status.
  int Run(int argc, char** argv);
  // Declares the version flag, the commands and their options on app (the help, the man page
  // and the shell completion are made from it); each command's subcommand with the command.
  std::vector<std::pair<CLI::App*, VqmCommand*>> Declare(CLI::App& app);

 private:
  // False with error set when the first argument is neither an option nor a command's name.
  bool _CheckCommandName(int argc, char** argv, std::string& error) const;
  // The names of the commands, separated by ", ".
  std::string _CommandNames() const;
  // Why the parsed subcommand of command is refused: a common option given that command does not
  // use, or an argument left over (with the option probably meant); "" when it is not.
  static std::string _Refusal(const CLI::App& subcommand, const VqmCommand& command);
  // Why command is refused for giving standard input ("-") for more than one of its inputs and
  // the settings file; "" when it is not.
  std::string _StandardInputRefusal(const VqmCommand& command) const;
  // Takes the operands after the first "--" (which ends the options) out of args, the command
  // line of app without the program name.
  std::vector<std::string> _TakeOperands(CLI::App& app, std::vector<std::string>& args);
  // Gives operands to the positional arguments of the parsed subcommand in their order: "", or
  // the refusal of an operand that none takes or of a required argument missing.
  std::string _AddOperands(CLI::App& subcommand, const std::vector<std::string>& operands) const;
  // Takes the arguments from "--against" on out of the command line of diff into
  // _options.against.
  void _SplitAgainst(int& argc, char** argv);
  // Opens the session that command needs, runs it and prints the outcome; the exit status.
  int _RunCommand(VqmCommand& command);

  std::vector<std::unique_ptr<VqmCommand>> _commands;
  VqmOptions _options;
  // The required arguments that _TakeOperands left to the operands.
  std::vector<const CLI::Option*> _requiredOperands;
};

#endif
