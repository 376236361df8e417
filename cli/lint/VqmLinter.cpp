#include "VqmLinter.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>
#include <tuple>

#include "VisQualityElementTable.h"
#include "VqmDefinitionReading.h"
#include "VqmEditWorkerProcess.h"
#include "VqmLintOutput.h"
#include "VqmLintRules.h"
#include "VqmLintSituation.h"
#include "VqmLintText.h"
#include "VqmSession.h"

namespace {
using Json = VqmLintOutput::Json;
const char kBaseline[] = "baseline";
// The most situations read for one document: a document that names more vendors, devices,
// variables, features and algorithms gets the first of them read.
const std::size_t kMaxSituations = 64;
// How long a worker may take to read the document in all its render modes.
const int kWorkerTimeout = 600000;

// One situation of the environment: what it sets up beside the common options.
struct Setting {
  std::string label;
  VqmOptions options;
};

// A temporary folder holding the document's text under its file name; removed when destroyed.
class TextCopy {
 public:
  int Write(const std::string& name, const std::string& text, std::string& error) {
    std::error_code failure;
    _folder = (std::filesystem::temp_directory_path(failure) / "vqm-lint-XXXXXX").string();
    if (failure || !mkdtemp(_folder.data())) {
      _folder.clear();
      error = "cannot make a temporary folder for the document";
      return 1;
    }
    std::string file = std::filesystem::path(name).filename().string();
    if (file.empty() || file == "-") file = "VisQualityPresetDefinition.xml";
    _path = (std::filesystem::path(_folder) / file).string();
    std::ofstream out(_path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
      error = "cannot write the document into " + _folder;
      return 1;
    }
    return 0;
  }
  ~TextCopy() {
    std::error_code failure;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, failure);
  }
  const std::string& GetPath() const { return _path; }

 private:
  std::string _folder;
  std::string _path;
};

std::vector<Setting> SettingsOf(const VqmOptions& options, const VqmLintText::Result& text) {
  // A device that no "GPUs" list names, of no vendor.
  VqmOptions base = options;
  base.gpuName = "No device";
  base.gpuVendorId = 0;
  std::vector<Setting> settings = {{kBaseline, base}};
  for (const auto& vendor : VisQualityElementTable::kVendorWords) {
    if (!text.vendors.count(std::string(vendor.word))) continue;
    Setting setting{"GPUVendors " + std::string(vendor.word), base};
    setting.options.gpuVendorId = vendor.id;
    settings.push_back(setting);
  }
  for (const std::string& device : text.devices) {
    Setting setting{"GPUs " + device, base};
    setting.options.gpuName = device;
    settings.push_back(setting);
  }
  for (const auto& [name, values] : text.environment) {
    for (const std::string& value : values) {
      Setting setting{"EnvVar " + name + "=" + value, base};
      setting.options.env.push_back(name + "=" + value);
      settings.push_back(setting);
    }
  }
  for (const std::string& feature : text.features) {
    Setting setting{"MandatoryFeature " + feature, base};
    setting.options.features.push_back(feature);
    settings.push_back(setting);
  }
  for (const std::string& algo : text.algos) {
    Setting setting{"MandatoryAlgo " + algo, base};
    setting.options.algos.push_back(algo);
    settings.push_back(setting);
  }
  return settings;
}

VqmLintFinding TooManySituations(const std::string& name, std::size_t count) {
  VqmLintFinding finding;
  finding.file = name;
  finding.severity = std::string(VqmLintRules::SeverityOf("situations"));
  finding.rule = "situations";
  finding.message = "the document distinguishes " + std::to_string(count) +
                    " situations; the first " + std::to_string(kMaxSituations) + " are read";
  return finding;
}

// What the workers are asked: the document and the rules that it disables for the whole file.
struct Request {
  const std::string& path;
  const std::string& name;
  std::set<std::string> disabled;
};

// Reads the document in setting by a worker process, adding its findings: 0, or 1 with error.
int ReadInWorker(const std::string& executable, const Setting& setting, const Request& request,
                 const std::vector<std::string>& environment, std::vector<VqmLintFinding>& findings,
                 std::string& error) {
  VqmEditWorkerProcess worker(kWorkerTimeout);
  Json ready;
  // Every render mode is read by each worker, for the base definitions and every override.
  std::vector<std::string> args = {"lint", "--worker", "--json"};
  for (const std::string& arg : setting.options.ToArguments()) {
    if (arg.rfind("--mode=", 0) != 0 && arg.rfind("--app=", 0) != 0) args.push_back(arg);
  }
  if (worker.Start(executable, args, environment, ready, error) != 0) {
    return 1;
  }
  Json answer;
  const Json lint = {{"path", request.path},
                     {"name", request.name},
                     {"label", setting.label},
                     {"disabled", request.disabled}};
  if (worker.Request(lint, answer, error) != 0) {
    return 1;
  }
  if (!answer.is_object() || !answer.contains("result") || !answer["result"].is_array()) {
    error = answer.is_object() ? answer.value("error", "the worker failed") : "the worker failed";
    return 1;
  }
  for (const Json& finding : answer["result"]) findings.push_back(VqmLintOutput::FromJson(finding));
  return 0;
}

// Reads the document in every setting, in parallel: 0, or 1 with the first error.
int ReadInWorkers(const std::string& executable, const std::vector<Setting>& settings,
                  const Request& request, std::vector<VqmLintFinding>& findings,
                  const std::vector<std::string>& environment, std::string& error) {
  std::vector<std::vector<VqmLintFinding>> found(settings.size());
  std::vector<std::string> errors(settings.size());
  std::vector<int> statuses(settings.size(), 0);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < settings.size(); i = next++) {
      statuses[i] =
          ReadInWorker(executable, settings[i], request, environment, found[i], errors[i]);
    }
  };
  const std::size_t threads =
      std::min<std::size_t>(settings.size(), std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& thread : pool) thread.join();
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (statuses[i] != 0) {
      error = settings[i].label + ": " + errors[i];
      return 1;
    }
    findings.insert(findings.end(), found[i].begin(), found[i].end());
  }
  return 0;
}

// The situations of a finding made in situations (all when empty), in the shortest form: the
// render modes alone when it is made in every setting of them, the settings alone when in every
// render mode, else each pair.
std::vector<std::string> Compact(const std::set<std::string>& situations,
                                 const std::vector<std::string>& modes,
                                 const std::vector<std::string>& labels) {
  const auto made = [&](const std::string& mode, const std::string& label) {
    return situations.count(label.empty() ? mode : mode + ", " + label) != 0;
  };
  std::vector<std::string> byMode, byLabel, pairs;
  for (const std::string& mode : modes) {
    if (std::all_of(labels.begin(), labels.end(), [&](const auto& l) { return made(mode, l); }))
      byMode.push_back(mode);
  }
  for (const std::string& label : labels) {
    if (std::all_of(modes.begin(), modes.end(), [&](const auto& m) { return made(m, label); }))
      byLabel.push_back(label);
    for (const std::string& mode : modes) {
      if (made(mode, label)) pairs.push_back(label.empty() ? mode : mode + ", " + label);
    }
  }
  if (pairs.size() == modes.size() * labels.size()) return {};
  if (byMode.size() * labels.size() == pairs.size()) return byMode;
  if (byLabel.size() * modes.size() == pairs.size() && !labels.front().empty()) return byLabel;
  return pairs;
}

// Merges the findings that say the same of the same place, uniting their situations.
std::vector<VqmLintFinding> Merge(std::vector<VqmLintFinding>& findings,
                                  const std::vector<std::string>& modes,
                                  const std::vector<std::string>& labels) {
  std::map<std::tuple<long, long, std::string, std::string>, std::size_t> index;
  std::vector<VqmLintFinding> merged;
  std::vector<std::set<std::string>> situations;
  std::vector<bool> everywhere;
  for (VqmLintFinding& finding : findings) {
    const auto key = std::make_tuple(finding.line, finding.column, finding.rule, finding.message);
    const auto found = index.emplace(key, merged.size());
    if (found.second) {
      merged.push_back(finding);
      situations.emplace_back();
      everywhere.push_back(false);
    }
    const std::size_t at = found.first->second;
    if (finding.situations.empty()) everywhere[at] = true;
    situations[at].insert(finding.situations.begin(), finding.situations.end());
  }
  for (std::size_t i = 0; i < merged.size(); ++i) {
    merged[i].situations =
        everywhere[i] ? std::vector<std::string>() : Compact(situations[i], modes, labels);
  }
  return merged;
}

void NoteMismatch(const VqmLintText::Result& text, VqmLintFinding& finding) {
  if (finding.rule != "mismatched-tag" || !text.mismatch || text.mismatch->line != finding.line) {
    return;
  }
  const VqmLintText::Mismatch& mismatch = *text.mismatch;
  finding.hint = "expected </" + mismatch.expected + "> opened at " +
                 std::to_string(mismatch.openLine) + ":" + std::to_string(mismatch.openColumn);
  finding.notes.push_back(
      {finding.file, mismatch.openLine, mismatch.openColumn, mismatch.expected + " opened here"});
}

bool Before(long line, long column, long otherLine, long otherColumn) {
  return line < otherLine || (line == otherLine && column <= otherColumn);
}

bool IsSuppressed(const VqmLintText::Result& text, const VqmLintFinding& finding) {
  for (const VqmLintText::Suppression& suppression : text.suppressions) {
    if (std::find(suppression.rules.begin(), suppression.rules.end(), finding.rule) ==
        suppression.rules.end()) {
      continue;
    }
    if (suppression.wholeFile) return true;
    if (suppression.line > 0 &&
        Before(suppression.line, suppression.column, finding.line, finding.column) &&
        Before(finding.line, finding.column, suppression.endLine, suppression.endColumn)) {
      return true;
    }
  }
  return false;
}
}  // namespace

VqmLinter::VqmLinter(const VqmOptions& options, ESituations situations,
                     std::string workerExecutable)
    : _options(options), _situations(situations), _workerExecutable(std::move(workerExecutable)) {
  if (_workerExecutable.empty()) _workerExecutable = VqmSession::ExecutablePath();
}

bool VqmLinter::ChoosesSituation(const VqmOptions& options) {
  return options.gpuName || options.gpuVendorId || options.gpuVendorName ||
         !options.features.empty() || !options.algos.empty() || options.managerVersion ||
         !options.env.empty();
}

int VqmLinter::Lint(const Document& document, Result& result, std::string& error) {
  result = Result();
  const std::string name = document.name.empty() ? document.path : document.name;
  TextCopy copy;
  if (document.text && copy.Write(name, *document.text, error) != 0) return 1;
  const std::string& path = document.text ? copy.GetPath() : document.path;
  VqmLintText::Result text;
  std::string unreadable;
  if (VqmLintText::Scan(path, name, text, unreadable) != 0) {
    VqmLintFinding finding;
    finding.file = name;
    finding.severity = "error";
    finding.rule = "unreadable";
    finding.message = "cannot be read: " + unreadable;
    result.findings.push_back(finding);
    return 0;
  }
  std::vector<VqmLintFinding> findings = text.findings;
  std::vector<std::string> modes;
  for (const VqmRenderModes::Entry* mode : VqmDefinitionReading::ModesOf(name)) {
    modes.emplace_back(mode->name);
  }
  Request request{path, name, {}};
  for (const VqmLintText::Suppression& suppression : text.suppressions) {
    if (suppression.wholeFile)
      request.disabled.insert(suppression.rules.begin(), suppression.rules.end());
  }
  std::vector<std::string> labels = {""};
  if (_situations == SituationGiven) {
    if (VqmLintSituation::Read(path, name, "", request.disabled, findings, error) == 1) return 1;
  } else {
    std::vector<Setting> settings = SettingsOf(_options, text);
    if (settings.size() > kMaxSituations) {
      findings.push_back(TooManySituations(name, settings.size()));
      settings.resize(kMaxSituations);
    }
    labels.clear();
    for (const Setting& setting : settings) labels.push_back(setting.label);
    if (ReadInWorkers(_workerExecutable, settings, request, findings, _options.ChildEnvironment(),
                      error) != 0) {
      return 1;
    }
  }
  result.situationsRead = modes.size() * labels.size();
  for (VqmLintFinding& finding : Merge(findings, modes, labels)) {
    NoteMismatch(text, finding);
    if (!IsSuppressed(text, finding)) result.findings.push_back(std::move(finding));
  }
  std::stable_sort(result.findings.begin(), result.findings.end(),
                   [](const VqmLintFinding& a, const VqmLintFinding& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  return 0;
}

int VqmLinter::ServeWorker(std::istream& in, int channel, std::string& error) {
  if (!VqmEditWorkerProcess::WriteLine(channel, {{"ready", true}})) {
    error = "the linter went away";
    return 1;
  }
  std::string line;
  while (std::getline(in, line)) {
    const Json request = Json::parse(line, nullptr, false);
    Json answer;
    std::vector<VqmLintFinding> findings;
    std::string failure;
    std::set<std::string> disabled;
    if (request.is_object() && request.contains("disabled") && request["disabled"].is_array()) {
      for (const Json& rule : request["disabled"]) {
        if (rule.is_string()) disabled.insert(rule.get<std::string>());
      }
    }
    if (!request.is_object() || !request.value("path", Json()).is_string()) {
      answer = {{"error", "the request is no lint request"}, {"status", 2}};
    } else if (VqmLintSituation::Read(request.value("path", ""), request.value("name", ""),
                                      request.value("label", ""), disabled, findings,
                                      failure) == 1) {
      answer = {{"error", failure}, {"status", 1}};
    } else {
      answer = {{"result", Json::array()}};
      for (const VqmLintFinding& finding : findings) {
        answer["result"].push_back(VqmLintOutput::ToJson(finding));
      }
    }
    if (!VqmEditWorkerProcess::WriteLine(channel, answer)) {
      error = "the linter went away";
      return 1;
    }
  }
  return 0;
}
