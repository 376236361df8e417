// VqmLintCommand: "vqm lint FILE... [--strict]", the mistakes of definition files as the
// library reads them, one "file:line:column: severity: message" line each (GNU style), sorted
// by line. Each file is read by every render mode that reads a file of its name (the
// global-illumination file by "gi", any other by "static", "dynamic" and "vr"); identical
// reports of several render modes are given once, and a report that not all of them gave names
// the render modes that did.
//
// Errors are what makes the reader stop or leave an element alone (XML errors, missing required
// attributes, names that name nothing, parameter elements before their "Param", unknown
// elements); warnings are what it reads, but probably not as meant (range texts giving bounds 0
// and 0, booleans other than "true"/"false"). Only what the reading reaches is checked: the
// content of a section skipped on this device or in this environment is not.
//
// Exit status 2 when an error was reported, 1 when only warnings were and --strict is given,
// 0 otherwise. Unlike other commands, lint writes its reports on stdout also when its status is
// not 0, before the one-line summary that the tool writes on stderr.
#ifndef VQM_LINT_COMMAND_H
#define VQM_LINT_COMMAND_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VqmCommand.h"
#include "VqmDefinitionReading.h"
#include "VqmFormat.h"

class VqmLintCommand : public VqmCommand {
 public:
  const char* GetName() const override { return "lint"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App& subcommand) override;
  bool NeedsTools() const override { return false; }
  // Each file is read by every render mode of its name, as the base definitions.
  bool UsesOption(const std::string& option) const override {
    return option != "--mode" && option != "--app";
  }
  int Run(VqmSession& session, std::string& out, std::string& error) override;

  using Json = VqmFormat::Json;
  // The finding that a report of a reading makes, {"line", "column", "severity", "message"},
  // or null when it makes none (for the editor's page, which reads in one situation).
  static Json Finding(const VqmDefinitionReading::Event& event);

 private:
  struct Report {
    std::string file;
    long line;
    long column;
    std::string severity;
    std::string message;
    // The render modes that gave it, in the order in which they read the file.
    std::vector<std::string> modes;
    // The number of render modes that read the file.
    std::size_t modesRead;
  };

  // The positions of the reports in the list by line and column, which identical reports share;
  // the texts are not copied into it.
  using ReportIndex = std::map<std::pair<long, long>, std::vector<std::size_t>>;

  // Reads path by each of its render modes, adding its reports; a status as for Run.
  int _Lint(const std::string& path, std::vector<Report>& reports, ReportIndex& index,
            std::string& error) const;
  // Adds the report of event, or joins it with an identical one of another render mode.
  static void _Add(const VqmDefinitionReading::Event& event, const std::string& mode,
                   std::size_t modesRead, std::vector<Report>& reports, ReportIndex& index);
  // "error", "warning", or "" for what is not reported.
  static std::string _Severity(const VqmDefinitionReading::Event& event);
  // What the finding of event says.
  static std::string _Message(const VqmDefinitionReading::Event& event);
  static std::string _Line(const Report& report);
  static Json _Json(const Report& report);

  std::vector<std::string> _files;
  bool _strict = false;
};

#endif
