// VqmCommonOptions: the declaration and parsing of the options that every vqm command accepts
// (VqmOptions). The application declares them on each command's subcommand; diff parses the
// options of its second situation (after "--against") with the same declaration.
#ifndef VQM_COMMON_OPTIONS_H
#define VQM_COMMON_OPTIONS_H

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "VqmOptions.h"

class VqmCommonOptions {
 public:
  // Declares the common options on a command's subcommand, bound to options.
  static void Declare(CLI::App& subcommand, VqmOptions& options);
  // Sets the common options that args give into options, leaving the others as they are:
  // 0, or 2 with error saying what is wrong.
  static int Parse(const std::vector<std::string>& args, VqmOptions& options, std::string& error);
  // The arguments as CLI11 parses them: last first, and "--NAME=" as "--NAME" with the empty
  // value (CLI11 alone would take the next argument as the value).
  static std::vector<std::string> ForParsing(const std::vector<std::string>& args);
};

#endif
