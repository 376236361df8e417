/*
 * Reads each definition file once per render mode and turns the events of the readings into a
 * merged list of reports. _Lint drives the readings, and _Add drops what is no finding and joins
 * identical reports through an index of positions in the list. Those positions hold only while the
 * list keeps its order, so Run sorts after the last file. It then counts, prints and derives the
 * exit status.
 */
#include "VqmLintCommand.h"

#include <algorithm>
#include <iostream>

#include "VqmSession.h"

namespace {
using Observer = VisQualityParserObserver;

std::string Plural(std::size_t count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}
}  // namespace

const char* VqmLintCommand::GetDescription() const {
  return "Report the errors and doubtful texts of definition files, GNU style";
}

void VqmLintCommand::DeclareOptions(CLI::App& subcommand) {
  subcommand.add_option("files", _files, "Definition files")->type_name("FILE")->required();
  subcommand.add_flag("--strict", _strict, "Exit with status 1 when only warnings were reported");
}

int VqmLintCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  std::vector<Report> reports;
  ReportIndex index;
  for (auto file = _files.begin(); file != _files.end(); ++file) {
    // The search covers only the paths before this one and returns file itself when none is equal.
    // Paths are compared as text, so "a.xml" and "./a.xml" are both read.
    if (std::find(_files.begin(), file, *file) != file) continue;
    if (_Lint(*file, reports, index, error) != 0) {
      error = "lint: " + error;
      return 1;
    }
  }
  // Files keep the order of the command line, and a report whose file is not named there goes
  // last. The stable sort leaves reports at one position in the order they were found.
  std::stable_sort(reports.begin(), reports.end(), [this](const Report& a, const Report& b) {
    const auto fileA = std::find(_files.begin(), _files.end(), a.file);
    const auto fileB = std::find(_files.begin(), _files.end(), b.file);
    if (fileA != fileB) return fileA < fileB;
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  const auto errors = static_cast<std::size_t>(std::count_if(
      reports.begin(), reports.end(), [](const Report& r) { return r.severity == "error"; }));
  // Every report is an error or a warning, because _Add drops events with an empty severity.
  const std::size_t warnings = reports.size() - errors;
  if (session.GetOptions().json) {
    Json list = Json::array();
    for (const Report& report : reports) list.push_back(_Json(report));
    out = VqmFormat::Dump({{"reports", list}, {"errors", errors}, {"warnings", warnings}});
  } else {
    for (const Report& report : reports) out += _Line(report);
  }
  // Errors outrank --strict: 1 error and 3 warnings give 2 either way, while 3 warnings alone give
  // 1 with --strict and 0 without.
  const int status = errors > 0 ? 2 : (warnings > 0 && _strict ? 1 : 0);
  if (status != 0) {
    // The tool prints the output of a command that succeeded only; the reports are the point.
    std::cout << out << std::flush;
    out.clear();
    error = "lint: " + Plural(errors, "error") + ", " + Plural(warnings, "warning");
  }
  return status;
}

int VqmLintCommand::_Lint(const std::string& path, std::vector<Report>& reports, ReportIndex& index,
                          std::string& error) const {
  const auto modes = VqmDefinitionReading::ModesOf(path);
  for (const VqmRenderModes::Entry* mode : modes) {
    VqmDefinitionReading reading;
    std::string unreadable;
    // Each report is taken as it comes and the reading keeps none: a long file gives a report
    // for each of its elements, of which only the finding's text stays.
    const int status = reading.Read(path, *mode, unreadable, [&](const auto& event) {
      _Add(event, mode->name, modes.size(), reports, index);
      return false;
    });
    if (status == 2) {
      reports.push_back({path, 0, 0, "error", "cannot be read: " + unreadable, {}, 0});
      return 0;
    }
    // Any other failure ends the whole run, and Run prints none of the reports gathered so far.
    if (status != 0) {
      error = unreadable;
      return status;
    }
  }
  return 0;
}

void VqmLintCommand::_Add(const VqmDefinitionReading::Event& event, const std::string& mode,
                          std::size_t modesRead, std::vector<Report>& reports, ReportIndex& index) {
  const std::string severity = _Severity(event);
  if (severity.empty()) return;
  const std::string message = _Message(event);
  const std::string file = event.file.ToStdString();
  // The key has no file in it, so reports of several files can share an entry; the loop therefore
  // compares the file as well as the severity and text.
  std::vector<std::size_t>& here = index[{event.line, event.column}];
  for (std::size_t position : here) {
    Report& report = reports[position];
    if (report.file == file && report.severity == severity && report.message == message) {
      report.modes.push_back(mode);
      return;
    }
  }
  // The size before the push is the position the new report gets, so this line must come first.
  here.push_back(reports.size());
  reports.push_back({file, event.line, event.column, severity, message, {mode}, modesRead});
}

VqmLintCommand::Json VqmLintCommand::Finding(const VqmDefinitionReading::Event& event) {
  const std::string severity = _Severity(event);
  if (severity.empty()) return Json();
  return {{"line", event.line},
          {"column", event.column},
          {"severity", severity},
          {"message", _Message(event)}};
}

std::string VqmLintCommand::_Message(const VqmDefinitionReading::Event& event) {
  const std::string message = VqmDefinitionReading::Describe(event);
  // These two kinds are given without the label that other messages start with.
  if (event.outcome == Observer::OutcomeXMLError ||
      event.reason == Observer::ReasonUnknownElement) {
    return message;
  }
  return VqmDefinitionReading::Label(event) + ": " + message;
}

std::string VqmLintCommand::_Severity(const VqmDefinitionReading::Event& event) {
  switch (event.outcome) {
    case Observer::OutcomeXMLError:
    case Observer::OutcomeLeftAlone:
      return "error";
    case Observer::OutcomeWarning:
      return "warning";
    // An empty severity marks an event that is no finding: _Add skips it and Finding returns null.
    default:
      return "";
  }
}

std::string VqmLintCommand::_Line(const Report& report) {
  std::string line = report.file + ":";
  if (report.line > 0)
    line += std::to_string(report.line) + ":" + std::to_string(report.column) + ":";
  line += " " + report.severity + ": " + report.message;
  // A report given by "static" and "vr" when three modes read the file ends in "[static, vr
  // only]"; one given by all three has no note.
  if (report.modes.size() < report.modesRead) line += " [" + Join(report.modes) + " only]";
  return line + "\n";
}

// Unlike the text line, this lists the render modes even when all of them gave the report.
VqmFormat::Json VqmLintCommand::_Json(const Report& report) {
  return {{"file", report.file},       {"line", report.line},
          {"column", report.column},   {"severity", report.severity},
          {"message", report.message}, {"renderModes", report.modes}};
}
