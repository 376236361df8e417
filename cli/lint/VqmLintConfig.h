// VqmLintConfig: which rules of "vqm lint" a project reports and how severely, from the command
// line (--select, --ignore, --severity) and from a "vqm-lint.json" found beside the definition
// files or in a folder above them:
//
//   { "select": ["unknown-element", "range-order"], "ignore": ["boolean"],
//     "severity": { "boolean": "error", "redefinition": "warning" } }
//
// Every key is optional. A rule is reported when it is selected (every rule without "select")
// and not ignored, with the severity given for it or its own. The command line replaces the
// file's "select" and "ignore" when it gives them, a rule it selects is reported whatever the
// file ignores, and its severities replace those of the file rule by rule. Unknown rules, unknown
// keys and values of the wrong kind are refused. A file that cannot be read is always reported
// ("unreadable"): nothing else of it was linted.
//
// The file is looked for in the document's folder, then in each folder above it, up to the first
// that holds ".git" (the repository's root) or the filesystem root. Used by the lint command and
// the language server's worker, for each document. A plain value; not thread-safe.
#ifndef VQM_LINT_CONFIG_H
#define VQM_LINT_CONFIG_H

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VqmLintFinding.h"

class VqmLintConfig {
 public:
  // The name of the configuration file, and the largest one read.
  static constexpr const char* kFileName = "vqm-lint.json";
  static constexpr std::size_t kMaxSize = 1 << 20;

  // The configuration of the command line's values: each entry of select and ignore a rule
  // name, each entry of severity "RULE=error" or "RULE=warning": 0, or VqmExitStatus::kUnusable
  // with error naming the option and the entry that is wrong.
  static int FromArguments(const std::vector<std::string>& select,
                           const std::vector<std::string>& ignore,
                           const std::vector<std::string>& severity, VqmLintConfig& config,
                           std::string& error);
  // Reads text as the content of a configuration file: 0, or VqmExitStatus::kUnusable with error
  // saying what is wrong.
  static int FromText(const std::string& text, VqmLintConfig& config, std::string& error);
  // The configuration file nearest to the folder of the document named document ("" for the
  // working folder), "" when there is none.
  static std::string FindFile(const std::string& document);
  // The configuration for the document named document: the file found for it (FindFile), with
  // commandLine over it: 0, or VqmExitStatus::kUnusable with error naming the file and what is
  // wrong with it.
  static int For(const std::string& document, const VqmLintConfig& commandLine,
                 VqmLintConfig& config, std::string& error);

  // Whether findings of rule are reported.
  bool Reports(const std::string& rule) const;
  // Leaves out the findings that are not reported and gives the others their severity.
  void Apply(std::vector<VqmLintFinding>& findings) const;
  // The file the configuration was read from, "" for none.
  const std::string& GetPath() const { return _path; }

 private:
  // Takes over what other gives, as the command line over a file.
  void _Override(const VqmLintConfig& other);
  // Adds the rule named name to rules: false with error for an unknown name.
  static bool _AddRule(const std::string& name, std::set<std::string>& rules, std::string& error);
  // Sets the severity of rule: false with error for an unknown rule or level.
  bool _SetSeverity(const std::string& rule, const std::string& level, std::string& error);

  std::optional<std::set<std::string>> _select;
  std::optional<std::set<std::string>> _ignore;
  std::map<std::string, std::string> _severity;
  std::string _path;
};

#endif
