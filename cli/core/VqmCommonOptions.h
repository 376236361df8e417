// VqmCommonOptions: the declaration and parsing of the options that every vqm command accepts
// (VqmOptions). The application declares them on each command's subcommand; diff parses the
// options of its second situation (after "--against") with the same declaration.
#ifndef VQM_COMMON_OPTIONS_H
#define VQM_COMMON_OPTIONS_H

#include <functional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "VqmOptions.h"

class VqmCommonOptions {
 public:
  // Declares on a command's subcommand the common options that takes accepts (given the long
  // name, "--mode"; all when takes is empty), bound to options. A command declares exactly the
  // options it takes, so that its help, the man page and the completion list only those.
  static void Declare(CLI::App& subcommand, VqmOptions& options,
                      const std::function<bool(const std::string&)>& takes = {});
  // The long names of the common options ("--mode", ...), in the order of their declaration.
  static std::vector<std::string> Names();
  // Sets the common options that args give into options, leaving the others as they are:
  // 0, or VqmExitStatus::kUnusable with error saying what is wrong.
  static int Parse(const std::vector<std::string>& args, VqmOptions& options, std::string& error);
  // The arguments as CLI11 parses them: last first, and "--NAME=" as "--NAME" with the empty
  // value (CLI11 alone would take the next argument as the value).
  static std::vector<std::string> ForParsing(const std::vector<std::string>& args);

 private:
  static void _DeclareAll(CLI::App& subcommand, VqmOptions& options);
};

#endif
