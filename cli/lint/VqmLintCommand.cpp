/*
 * Runs the linter over the documents named on the command line and turns the findings into text
 * and an exit status. DeclareOptions binds the options to members, which Run consults in a fixed
 * order: worker mode, then the explanation of a rule, then the checks of the command line, and
 * linting last. Each document is linted under its own configuration, and the findings of all are
 * gathered before one output is made, so a failure midway leaves no partial report. _format and
 * _texts carry the resolved format and the documents' texts from Run to _Output.
 */
#include "VqmLintCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "VqmEditWorkerProcess.h"
#include "VqmExitStatus.h"
#include "VqmInputFile.h"
#include "VqmLintConfig.h"
#include "VqmLintRules.h"
#include "VqmLintSituation.h"
#include "VqmLinter.h"
#include "VqmRenderModes.h"
#include "VqmSession.h"
#include "VqmSuggestions.h"

namespace {
// The most of standard input that is read as a document.
const std::size_t kMaxInput = 64u << 20;

std::string Plural(std::size_t count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}
}  // namespace

const char* VqmLintCommand::GetDescription() const {
  return "Report the errors and doubtful texts of definition files, in every situation they "
         "distinguish";
}

void VqmLintCommand::DeclareOptions(CLI::App& subcommand) {
  subcommand
      .add_option("files", _files,
                  "Definition files, or folders whose definition files are linted; - for "
                  "standard input")
      ->type_name("FILE");
  subcommand.add_flag("--strict", _strict, "Exit with status 1 when only warnings were reported");
  // _Format later walks this subcommand's parse order to see which of --json and --format came
  // last.
  _subcommand = &subcommand;
  _formatOption = subcommand.add_option("--format", _format, "Output format: gnu, json or sarif")
                      ->type_name("FORMAT")
                      ->check(CLI::IsMember({"gnu", "json", "sarif"}))
                      ->capture_default_str();
  subcommand
      .add_option("--color", _color,
                  "Colour of the gnu format: auto (on a terminal, unless NO_COLOR is set or TERM "
                  "is dumb), always or never")
      ->type_name("WHEN")
      ->check(CLI::IsMember({"auto", "always", "never"}))
      ->capture_default_str();
  subcommand
      .add_option("--name", _name,
                  "The file name of the document read from standard input (decides the render "
                  "modes that read it)")
      ->type_name("NAME");
  // Without allow_extra_args(false) an option that fills a list goes on taking arguments, and in
  // "--select boolean a.xml" the file would be taken for a rule.
  subcommand
      .add_option("--select", _select,
                  "Report only these rules (a comma list, or the option repeated); over the "
                  "configuration file's select")
      ->type_name("RULE")
      ->delimiter(',')
      ->allow_extra_args(false);
  subcommand
      .add_option("--ignore", _ignore,
                  "Do not report these rules (a comma list, or the option repeated); over the "
                  "configuration file's ignore")
      ->type_name("RULE")
      ->delimiter(',')
      ->allow_extra_args(false);
  subcommand
      .add_option("--severity", _severity,
                  "Report RULE as an error or a warning (a comma list, or the option repeated); "
                  "over the configuration file's severity")
      ->type_name("RULE=LEVEL")
      ->delimiter(',')
      ->allow_extra_args(false);
  // The value is optional, so Run tests count() and not _rule, which stays empty for a bare
  // --explain.
  _explain = subcommand
                 .add_option("--explain", _rule,
                             "What RULE finds, why it matters, an example and its fix; alone, "
                             "the list of rules")
                 ->type_name("[RULE]")
                 ->expected(0, 1);
  // The linter's own workers; not for users.
  subcommand.add_flag("--worker", _worker)->group("");
}

VqmInputFile::Inputs VqmLintCommand::GetInputs() const {
  VqmInputFile::Inputs inputs;
  for (const std::string& file : _files) inputs.emplace_back("FILE", file);
  return inputs;
}

int VqmLintCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  if (_worker) {
    // The worker reads its standard input and is handed this descriptor, which has to stay open
    // until ServeWorker returns and is closed here.
    const int channel = VqmEditWorkerProcess::TakeChannel(error);
    if (channel < 0) return 1;
    const int status = VqmLinter::ServeWorker(std::cin, channel, error);
    close(channel);
    return status;
  }
  if (_explain->count() > 0) return _Explain(out, error);
  if (_files.empty()) {
    error = "lint: files is required (FILE..., or - for standard input)";
    return VqmExitStatus::kUnusable;
  }
  if (!_name.empty() && std::count(_files.begin(), _files.end(), "-") == 0) {
    error = "lint: --name names the document read from standard input, and no - is given";
    return VqmExitStatus::kUnusable;
  }
  // The rule options are checked before a document is read, so a misspelt rule name ends the
  // command with nothing linted.
  VqmLintConfig commandLine;
  if (VqmLintConfig::FromArguments(_select, _ignore, _severity, commandLine, error) != 0) {
    error = "lint: " + error;
    return VqmExitStatus::kUnusable;
  }
  std::vector<std::string> files;
  if (_Expand(files, error) != 0) return VqmExitStatus::kUnusable;
  const VqmOptions& options = session.GetOptions();
  // From here on _format is the format that won over or lost to --json; the test for "sarif" below
  // and _Output rely on that.
  _format = _Format(options.json);
  VqmLinter linter(options, VqmLinter::ChoosesSituation(options) ? VqmLinter::SituationGiven
                                                                 : VqmLinter::SituationsOfFile);
  std::vector<VqmLintFinding> findings;
  std::size_t situations = 0;
  for (auto file = files.begin(); file != files.end(); ++file) {
    // Only the first of equal names is linted. For "-" this is needed, since standard input can be
    // read to its end just once. "a.xml" and "./a.xml" differ as text and are both linted.
    if (std::find(files.begin(), file, *file) != file) continue;
    VqmLinter::Document document{*file, std::nullopt, ""};
    VqmLintConfig config;
    if (VqmLintConfig::For(*file == "-" ? _name : *file, commandLine, config, error) != 0) {
      error = "lint: " + error;
      return VqmExitStatus::kUnusable;
    }
    if (*file == "-") {
      std::string text;
      if (VqmInputFile::Read(*file, kMaxInput, text, error) != 0) {
        error = "lint: cannot read <stdin>: " + error;
        return VqmExitStatus::kUnusable;
      }
      document = {"", text, _name.empty() ? "<stdin>" : _name};
    }
    if (_format == "sarif") _KeepText(document);
    VqmLinter::Result result;
    if (linter.Lint(document, result, error) != 0) {
      // A document that could not be linted whole is no clean document.
      error = "lint: " + error;
      return 2;
    }
    // Applied to this document's findings before they join the rest, because the next document may
    // have another configuration. The counts below therefore see the severities as configured.
    config.Apply(result.findings);
    findings.insert(findings.end(), result.findings.begin(), result.findings.end());
    situations += result.situationsRead;
  }
  const auto errors = static_cast<std::size_t>(
      std::count_if(findings.begin(), findings.end(),
                    [](const VqmLintFinding& f) { return f.severity == "error"; }));
  const std::size_t warnings = findings.size() - errors;
  out = _Output(findings, situations);
  // Errors outrank --strict: 0 errors and 2 warnings give 1 with --strict and 0 without, while a
  // single error gives 2 either way.
  const int status = errors > 0 ? 2 : (warnings > 0 && _strict ? 1 : 0);
  if (status != 0) {
    // The tool prints the output of a command that succeeded only; the findings are the point.
    std::cout << out << std::flush;
    out.clear();
    error = "lint: " + Plural(errors, "error") + ", " + Plural(warnings, "warning") + " in " +
            Plural(situations, "situation");
  }
  return status;
}

nlohmann::ordered_json VqmLintCommand::Finding(const VisQualityParserObserver::Event& event) {
  const auto [rule, message] = VqmLintSituation::RuleAndMessage(event);
  if (rule.empty()) return nullptr;
  return {{"line", event.line},
          {"column", event.column},
          {"severity", VqmLintRules::SeverityOf(rule)},
          {"rule", rule},
          {"message", message}};
}

int VqmLintCommand::_Expand(std::vector<std::string>& files, std::string& error) const {
  namespace fs = std::filesystem;
  const std::vector<std::string> names = VqmRenderModes::DefinitionFiles();
  for (const std::string& file : _files) {
    std::error_code failure;
    // A path that does not exist is no directory and is passed on as a file, so that linting
    // reports it as unreadable and the other files are still linted.
    if (file == "-" || !fs::is_directory(file, failure)) {
      files.push_back(file);
      continue;
    }
    // An unchanged size after the loop tells that the folder held none of the names; other files
    // in it are passed over.
    const std::size_t before = files.size();
    for (const std::string& name : names) {
      if (fs::exists(fs::path(file) / name, failure)) {
        files.push_back((fs::path(file) / name).string());
      }
    }
    if (files.size() == before) {
      error = "lint: the folder " + file +
              (fs::is_empty(file, failure) ? " is empty" : " holds no definition file") +
              "; the definition files are named " + VqmSuggestions::List(names);
      return VqmExitStatus::kUnusable;
    }
  }
  return 0;
}

int VqmLintCommand::_Explain(std::string& out, std::string& error) const {
  if (_rule.empty()) {
    out = VqmLintRules::List();
    return 0;
  }
  if (const VqmLintRules::Rule* rule = VqmLintRules::Find(_rule)) {
    out = VqmLintRules::Text(*rule);
    return 0;
  }
  std::vector<std::string> names;
  for (const VqmLintRules::Rule& rule : VqmLintRules::kRules) names.emplace_back(rule.name);
  error = "lint: " + VqmSuggestions::Unknown("rule", _rule, names);
  return VqmExitStatus::kUnusable;
}

bool VqmLintCommand::_Colour() const {
  if (_color != "auto") return _color == "always";
  const char* noColour = std::getenv("NO_COLOR");
  const char* terminal = std::getenv("TERM");
  // An empty NO_COLOR counts as unset, and a missing TERM does not turn colour off.
  return isatty(STDOUT_FILENO) && (noColour == nullptr || *noColour == '\0') &&
         (terminal == nullptr || std::string(terminal) != "dumb");
}

void VqmLintCommand::_KeepText(const VqmLinter::Document& document) {
  // Text from standard input is kept under the document's name, that of a file under its path. A
  // file that cannot be read leaves no entry, and the error is dropped here because the lint
  // itself reports the file.
  if (document.text) {
    _texts[document.name] = *document.text;
    return;
  }
  std::string text;
  std::string error;
  if (VqmInputFile::Read(document.path, kMaxInput, text, error) == 0) _texts[document.path] = text;
}

std::string VqmLintCommand::_Format(bool json) const {
  if (!json) return _format;
  // --json is --format json: of the two, the one given last counts.
  std::string format = _format;
  // The loop follows the command line, each match overwriting the one before: "--format sarif
  // --json" sets sarif and then json, "--json --format gnu" sets json and then gnu.
  for (const CLI::Option* option : _subcommand->parse_order()) {
    if (option == _formatOption) format = option->as<std::string>();
    if (option->get_name() == "--json") format = "json";
  }
  return format;
}

std::string VqmLintCommand::_Output(const std::vector<VqmLintFinding>& findings,
                                    std::size_t situations) const {
  if (_format == "json") return VqmLintOutput::JsonDocument(findings, situations);
  if (_format == "sarif") {
    return VqmLintOutput::Sarif(findings, _texts, std::filesystem::current_path().string());
  }
  return VqmLintOutput::Gnu(findings, _Colour());
}
