// VqmLintCommand: "vqm lint FILE... [--strict] [--format gnu|json|sarif] [--name NAME]
// [--select RULE,...] [--ignore RULE,...] [--severity RULE=LEVEL,...]", the findings of the
// linter (VqmLinter) on definition files, "-" for standard input (read as if named NAME), a
// folder for the definition files in it, each document under its configuration (VqmLintConfig:
// the options over the "vqm-lint.json" found for it); "vqm lint --explain [RULE]", the
// documentation of a rule (VqmLintRules) or the list of rules. Without a situation option
// (--gpu-name, --gpu-vendor-id, --gpu-vendor-name,
// --feature, --algo, --manager-version, --env), every situation the file distinguishes is read,
// each by a worker process ("vqm lint --worker"); with one, that situation alone, in this
// process.
//
// Exit status 2 when an error was found or a file could not be linted (a situation's worker
// failed: the error says which and why), 1 when only warnings were and --strict is given, 0
// otherwise; VqmExitStatus::kUnusable for a command line or standard input that cannot be used.
// Unlike other commands, lint writes its findings on stdout also when its status is not 0, before
// the one-line summary that the tool writes on stderr.
#ifndef VQM_LINT_COMMAND_H
#define VQM_LINT_COMMAND_H

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VisQualityParserObserver.h"
#include "VqmCommand.h"
#include "VqmLintFinding.h"
#include "VqmLintOutput.h"
#include "VqmLinter.h"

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
  VqmInputFile::Inputs GetInputs() const override;
  int Run(VqmSession& session, std::string& out, std::string& error) override;

  // The finding that a report of a reading makes by itself, {"line", "column", "severity",
  // "rule", "message"}, or null when it makes none (for the editor's page, which reads in one
  // situation).
  static nlohmann::ordered_json Finding(const VisQualityParserObserver::Event& event);

 private:
  // The files to lint: those given, each folder replaced by the definition files in it: 0, or
  // VqmExitStatus::kUnusable with error for a folder that holds none.
  int _Expand(std::vector<std::string>& files, std::string& error) const;
  // The documentation of _rule, or the list of rules: 0, or VqmExitStatus::kUnusable with error for
  // no rule.
  int _Explain(std::string& out, std::string& error) const;
  // Whether the gnu format is in colour: --color, and for auto a terminal, no NO_COLOR of a
  // value and no TERM=dumb.
  bool _Colour() const;
  // Keeps the text of document for the columns of the SARIF output (when it can be read).
  void _KeepText(const VqmLinter::Document& document);
  // The format asked for: that of --format, or json when --json comes after it (or alone).
  std::string _Format(bool json) const;
  // The findings in the chosen format.
  std::string _Output(const std::vector<VqmLintFinding>& findings, std::size_t situations) const;

  std::vector<std::string> _files;
  bool _strict = false;
  std::string _format = "gnu";
  std::string _name;
  std::vector<std::string> _select;
  std::vector<std::string> _ignore;
  std::vector<std::string> _severity;
  std::string _color = "auto";
  bool _worker = false;
  std::string _rule;
  CLI::Option* _explain = nullptr;
  CLI::Option* _formatOption = nullptr;
  const CLI::App* _subcommand = nullptr;
  VqmLintOutput::Texts _texts;
};

#endif
