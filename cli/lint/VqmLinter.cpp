#include "VqmLinter.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "VisQualityElementTable.h"
#include "VqmDefinitionReading.h"
#include "VqmEditWorkerProcess.h"
#include "VqmLintConditionValues.h"
#include "VqmLintFindingLines.h"
#include "VqmLintLater.h"
#include "VqmLintMerge.h"
#include "VqmLintOutput.h"
#include "VqmLintRules.h"
#include "VqmLintSituation.h"
#include "VqmLintSituations.h"
#include "VqmLintText.h"
#include "VqmSession.h"

namespace {
using Json = VqmLintOutput::Json;
const std::size_t kMaxSituations = VqmLinter::kMaxSituations;
// The memory that the linter and its workers reading at once may hold together whatever one
// reading holds, in KiB: what a few workers of a small document hold.
const long kWorkersMemoryKiB = 64 * 1024;
// How long a worker may take to read the document in all its render modes.
const int kWorkerTimeout = 600000;
using Taken = std::set<VqmLintLater::Place>;

using Setting = VqmLinter::Situation;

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

// The finding on an element that no situation reads because its conditions cannot hold together.
VqmLintFinding Unreachable(const std::string& name,
                           const VqmLintSituations::Contradiction& contradiction) {
  VqmLintFinding finding;
  finding.file = name;
  finding.line = contradiction.need.line;
  finding.column = contradiction.need.column;
  finding.severity = std::string(VqmLintRules::SeverityOf("unreachable"));
  finding.rule = "unreachable";
  finding.message = contradiction.need.label + ": is read in no situation: " + contradiction.why;
  return finding;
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
  // The first element of each set of conditions that the document's elements need.
  std::set<std::pair<long, long>> watched;
};

// The elements that the readings skipped, gathered as the readings come: for each place, how
// many readings skipped it and the skip that says best why it was skipped (its own conditions
// failed; the situation set up for it, else the first reading that skipped it so).
class Skipped {
 public:
  void Add(VqmLintSituation::Skip skip, std::size_t source) {
    Count& count = _counts[{skip.line, skip.column}];
    ++count.readings;
    if (!skip.own) return;
    if (!count.own || (skip.aimed && !count.own->aimed) ||
        (skip.aimed == count.own->aimed && source < count.source)) {
      count.own = std::move(skip);
      count.source = source;
    }
  }

  // The findings on the elements that every one of readings skipped, at least once for their
  // own conditions (an element skipped only with the section around it is that section's
  // finding); none at the elements of contradictions, nor at a GPUGroup skipped for its vendors
  // where a vendor word is unknown (vendor-word's finding says that it matches no device).
  std::vector<VqmLintFinding> Unread(const std::string& name, std::size_t readings,
                                     const std::vector<VqmLintSituations::Contradiction>& known,
                                     const std::set<std::pair<long, long>>& unknownVendors) {
    for (const auto& contradiction : known) {
      _counts.erase({contradiction.need.line, contradiction.need.column});
    }
    std::vector<VqmLintFinding> findings;
    for (const auto& [place, count] : _counts) {
      if (count.readings < readings || !count.own) continue;
      if (unknownVendors.count(place) && count.own->why.rfind("\"GPUVendors\"", 0) == 0) continue;
      VqmLintFinding finding;
      finding.file = name;
      finding.line = place.first;
      finding.column = place.second;
      finding.severity = std::string(VqmLintRules::SeverityOf("unreachable"));
      finding.rule = "unreachable";
      finding.message = count.own->label + ": is read in no situation: " + count.own->why;
      findings.push_back(std::move(finding));
    }
    return findings;
  }

 private:
  struct Count {
    std::size_t readings = 0;
    std::optional<VqmLintSituation::Skip> own;
    std::size_t source = 0;
  };
  std::map<std::pair<long, long>, Count> _counts;
};

// What the readings found, merged as each worker sends it; the workers add under the lock.
struct Found {
  VqmLintMerge& merge;
  Skipped skipped;
  // The rules that the readings left out for the whole file.
  std::set<std::string> silenced;
  // The texts that took effect in some reading.
  Taken taken;
  std::mutex lock;
};

// The sources of findings in the merge, in the order they are listed: the text pass, the
// findings on the situations, each reading, the elements no reading read.
enum ESource : std::size_t { SourceText = 0, SourceSituations = 1, SourceReadings = 2 };

// Adds the findings of one source to merge.
void AddAll(std::vector<VqmLintFinding>&& findings, std::size_t source, VqmLintMerge& merge) {
  merge.Reserve(findings.size());
  for (std::size_t i = 0; i < findings.size(); ++i) merge.Add(std::move(findings[i]), source, i);
  std::vector<VqmLintFinding>().swap(findings);
}

// Reads the document in setting, the index-th, by a worker process, adding its findings and
// skips to found as they come: 0, or 1 with error.
int ReadInWorker(const std::string& executable, const Setting& setting, std::size_t index,
                 const Request& request, const std::vector<std::string>& environment, Found& found,
                 long& peakKiB, std::string& error) {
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
  const Json lint = {{"path", request.path},
                     {"name", request.name},
                     {"label", setting.label},
                     {"disabled", request.disabled},
                     {"watched", request.watched}};
  if (worker.Send(lint, error) != 0) return 1;
  const std::size_t source = SourceReadings + index;
  Json answer;
  const auto add = [&found, source](VqmLintFinding finding, std::size_t count) {
    const std::lock_guard<std::mutex> hold(found.lock);
    found.merge.Add(std::move(finding), source, count);
  };
  if (VqmLintFindingLines::Read(worker, add, answer, error) != 0) return 1;
  peakKiB = worker.GetPeakMemoryKiB();
  if (!answer.is_object() || !answer.contains("skipped") || !answer["skipped"].is_array()) {
    error = answer.is_object() ? answer.value("error", "the worker failed") : "the worker failed";
    return 1;
  }
  const std::lock_guard<std::mutex> hold(found.lock);
  for (const Json& rule : answer.value("silenced", Json::array())) {
    if (rule.is_string()) found.silenced.insert(rule.get<std::string>());
  }
  for (const Json& skip : answer["skipped"]) {
    if (!skip.is_array() || skip.size() != 5) continue;
    VqmLintSituation::Skip read{skip[0].get<long>(),        skip[1].get<long>(),
                                skip[2].get<bool>(),        skip[3].get<std::string>(),
                                skip[4].get<std::string>(), false};
    read.aimed = std::find(setting.places.begin(), setting.places.end(),
                           std::make_pair(read.line, read.column)) != setting.places.end();
    found.skipped.Add(std::move(read), source);
  }
  for (const Json& text : answer.value("taken", Json::array())) {
    if (text.is_array() && text.size() == 3 && text[0].is_number() && text[1].is_number() &&
        text[2].is_string()) {
      found.taken.emplace(text[0].get<long>(), text[1].get<long>(), text[2].get<std::string>());
    }
  }
  return 0;
}

// This process's memory as the line key of its status tells it ("VmRSS:" now, "VmHWM:" its peak),
// in KiB; 0 when the system does not tell.
long OwnMemoryKiB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
  }
  return 0;
}

// How many workers may read at once after the first, which held peakKiB: as many as the cores
// allow, as long as they and this process (nowKiB) hold no more than twice one situation's
// reading, which holds at least as much as the first worker or this process did at its peak
// (ownPeakKiB), or kWorkersMemoryKiB when that is more (small documents, whose workers are
// mostly the process itself).
std::size_t WorkersFor(long peakKiB, long ownPeakKiB, long nowKiB) {
  const long budget = std::max(2 * std::max(peakKiB, ownPeakKiB), kWorkersMemoryKiB) - nowKiB;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(static_cast<std::size_t>(budget / std::max(1L, peakKiB)), 1,
                                 cores);
}

// Reads the document in every setting: the first alone, to learn what a reading holds, then the
// others in parallel as WorkersFor allows: 0, or 1 with the first error.
int ReadInWorkers(const std::string& executable, const std::vector<Setting>& settings,
                  const Request& request, Found& found, const std::vector<std::string>& environment,
                  std::string& error) {
  std::vector<std::string> errors(settings.size());
  std::vector<int> statuses(settings.size(), 0);
  std::vector<long> peaks(settings.size(), 0);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < settings.size(); i = next++) {
      try {
        statuses[i] = ReadInWorker(executable, settings[i], i, request, environment, found,
                                   peaks[i], errors[i]);
      } catch (const std::bad_alloc&) {
        // The findings of a large document under a limit on the process's memory: this
        // situation fails, as when its worker runs out (on a thread, an exception would abort).
        statuses[i] = 1;
        errors[i] = "out of memory";
      }
    }
  };
  if (settings.empty()) return 0;
  next = 1;
  statuses[0] =
      ReadInWorker(executable, settings[0], 0, request, environment, found, peaks[0], errors[0]);
  const std::size_t threads = std::min(
      settings.size() - 1, WorkersFor(peaks[0], OwnMemoryKiB("VmHWM:"), OwnMemoryKiB("VmRSS:")));
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      pool.emplace_back(work);
    } catch (const std::exception&) {
      // No more threads to be had (a limit on the process's memory or threads): fewer share the
      // situations.
      break;
    }
  }
  work();
  for (std::thread& thread : pool) thread.join();
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (statuses[i] != 0) {
      error = "the situation " + settings[i].label + " could not be read: " + errors[i];
      return 1;
    }
  }
  return 0;
}

}  // namespace

std::vector<std::string> VqmLinter::Compact(const std::set<std::string>& situations,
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

namespace {

// Leaves out the verdicts on texts that a later element makes ineffective where the text took
// effect in another situation, on comparisons whose value is one of its parameter's in another
// situation, and on groups that hold a parameter in another situation: there the file's
// conditions chose so.
void DropTakenElsewhere(std::vector<VqmLintFinding>& findings, const Taken& taken) {
  findings.erase(
      std::remove_if(
          findings.begin(), findings.end(),
          [&taken](const VqmLintFinding& finding) {
            if (finding.rule == VqmLintConditionValues::kRule) {
              return taken.count({finding.line, finding.column,
                                  VqmLintConditionValues::TakenAttribute(finding.piece)}) != 0;
            }
            return (VqmLintLater::IsLaterRule(finding.rule) || finding.rule == "empty-group") &&
                   taken.count({finding.line, finding.column, finding.attribute});
          }),
      findings.end());
}

// Gives the reading pass's report of the XML error at which the text pass stopped the text
// pass's wording of it, or adds the text pass's finding where no reading reported the error:
// one finding of the error.
void WordXmlError(const VqmLintText::Result& text, std::vector<VqmLintFinding>& findings) {
  if (!text.xmlError) return;
  const VqmLintText::XmlError& error = *text.xmlError;
  bool reported = false;
  for (VqmLintFinding& finding : findings) {
    if (finding.rule != error.finding.rule || finding.line != error.line ||
        finding.column != error.column) {
      continue;
    }
    auto situations = std::move(finding.situations);
    finding = error.finding;
    finding.situations = std::move(situations);
    reported = true;
  }
  if (!reported) findings.push_back(error.finding);
}

void Take(VqmLintFinding& finding, const VqmLintText::Span& span) {
  finding.line = span.line;
  finding.column = span.column;
  finding.endLine = span.endLine;
  finding.endColumn = span.endColumn;
}

// Places each finding on the text it is about, and its suggestion on the text it replaces, in
// the start tags of the document at path, which text scanned.
void Place(const std::string& path, const VqmLintText::Result& text,
           std::vector<VqmLintFinding>& findings) {
  using Target = VqmLintFinding::Suggestion;
  VqmLintText::Places places;
  for (const VqmLintFinding& finding : findings) {
    if (finding.line > 0 && (!finding.attribute.empty() || finding.suggestion)) {
      places[{finding.line, finding.column}];
    }
  }
  VqmLintText::Locate(path, text, places);
  // The attributes of each tag by name, made when a finding first asks for one of the tag: a tag
  // of many attributes with a finding each is not searched once per finding.
  using Attribute = VqmLintText::TagPlaces::Attribute;
  std::map<const VqmLintText::TagPlaces*, std::unordered_map<std::string_view, const Attribute*>>
      attributesOf;
  for (VqmLintFinding& finding : findings) {
    const auto found = places.find({finding.line, finding.column});
    if (found == places.end() || found->second.name.line == 0) continue;
    const VqmLintText::TagPlaces& tag = found->second;
    auto [byName, made] = attributesOf.try_emplace(&tag);
    if (made) {
      for (const Attribute& candidate : tag.attributes) byName->second[candidate.name] = &candidate;
    }
    const auto named = byName->second.find(finding.attribute);
    const Attribute* attribute = named == byName->second.end() ? nullptr : named->second;
    VqmLintText::Span replaced = tag.name;
    if (finding.suggestion && attribute) {
      switch (finding.suggestion->target) {
        case Target::TargetElementName:
          break;
        case Target::TargetAttributeName:
          replaced = attribute->key;
          break;
        case Target::TargetValue:
          replaced = attribute->value;
          break;
        case Target::TargetPiece:
          replaced = VqmLintText::PieceOf(*attribute, finding.piece);
          break;
      }
    }
    if (finding.suggestion &&
        (attribute || finding.suggestion->target == Target::TargetElementName)) {
      finding.suggestion->line = replaced.line;
      finding.suggestion->column = replaced.column;
      finding.suggestion->endLine = replaced.endLine;
      finding.suggestion->endColumn = replaced.endColumn;
    }
    // A finding on the element itself stays at its "<", up to the end of its name.
    if (attribute) {
      Take(finding, finding.piece.empty() ? attribute->whole
                                          : VqmLintText::PieceOf(*attribute, finding.piece));
    }
  }
}

// The rules that each suppression of a document silenced, by the suppression's index.
using Uses = std::vector<std::set<std::string>>;

// Leaves out the findings that a suppression of text silences, counting in uses the rules that
// each suppression silenced (every one around a finding). One pass over the findings and the
// stretches in document order: the stretches of element suppressions nest or are apart, so the
// suppressions of a rule around a place are a stack.
void LeaveOutSuppressed(const VqmLintText::Result& text, std::vector<VqmLintFinding>& findings,
                        Uses& uses) {
  std::map<std::string, std::vector<std::size_t>> wholeFile;
  // (line, column, kind: 0 a stretch begins, 1 a finding, 2 a stretch ends, order, index).
  using Event = std::tuple<long, long, int, long, std::size_t>;
  std::vector<Event> events;
  for (std::size_t i = 0; i < text.suppressions.size(); ++i) {
    const VqmLintText::Suppression& suppression = text.suppressions[i];
    if (suppression.wholeFile) {
      for (const std::string& rule : suppression.rules) wholeFile[rule].push_back(i);
    } else if (suppression.line > 0 && suppression.endLine > 0) {
      const long order = static_cast<long>(i);
      events.emplace_back(suppression.line, suppression.column, 0, order, i);
      // Of the suppressions of one stretch, the last one begun ends first.
      events.emplace_back(suppression.endLine, suppression.endColumn, 2, -order, i);
    }
  }
  for (std::size_t f = 0; f < findings.size(); ++f) {
    events.emplace_back(findings[f].line, findings[f].column, 1, 0, f);
  }
  std::sort(events.begin(), events.end());
  std::vector<bool> silenced(findings.size(), false);
  std::map<std::string, std::vector<std::size_t>> open;
  for (const auto& [line, column, kind, order, index] : events) {
    if (kind == 1) {
      const std::string& rule = findings[index].rule;
      const auto file = wholeFile.find(rule);
      if (file != wholeFile.end()) {
        for (std::size_t i : file->second) uses[i].insert(rule);
        silenced[index] = true;
      }
      const auto around = open.find(rule);
      if (around != open.end() && !around->second.empty()) {
        uses[around->second.back()].insert(rule);
        silenced[index] = true;
      }
      continue;
    }
    for (const std::string& rule : text.suppressions[index].rules) {
      std::vector<std::size_t>& stack = open[rule];
      if (kind == 0) {
        stack.push_back(index);
        continue;
      }
      const auto at = std::find(stack.begin(), stack.end(), index);
      if (at == stack.end()) continue;
      stack.erase(at);
      // What the suppression silenced, those around it silence too.
      if (uses[index].count(rule) && !stack.empty()) uses[stack.back()].insert(rule);
    }
  }
  std::size_t kept = 0;
  for (std::size_t f = 0; f < findings.size(); ++f) {
    if (silenced[f]) continue;
    if (kept != f) findings[kept] = std::move(findings[f]);
    ++kept;
  }
  findings.resize(kept);
}

std::string Listed(const std::vector<std::string>& rules) {
  std::string text;
  for (const std::string& rule : rules) text += (text.empty() ? "\"" : ", \"") + rule + "\"";
  return text;
}

// The findings on the suppressions of text that silence some of their rules in no situation
// (uses, with the rules that the readings left out for the whole file, silenced), each
// suggesting the comment without those rules, or no comment.
std::vector<VqmLintFinding> UnusedSuppressions(const std::string& name,
                                               const VqmLintText::Result& text, const Uses& uses,
                                               const std::set<std::string>& silenced) {
  std::vector<VqmLintFinding> findings;
  for (std::size_t i = 0; i < text.suppressions.size(); ++i) {
    const VqmLintText::Suppression& suppression = text.suppressions[i];
    std::vector<std::string> used, unused;
    for (const std::string& rule : suppression.rules) {
      const bool silences = uses[i].count(rule) || rule == "unused-suppression" ||
                            (suppression.wholeFile && silenced.count(rule));
      (silences ? used : unused).push_back(rule);
    }
    if (unused.empty()) continue;
    VqmLintFinding finding;
    finding.file = name;
    Take(finding, suppression.comment);
    finding.rule = "unused-suppression";
    finding.severity = std::string(VqmLintRules::SeverityOf("unused-suppression"));
    finding.message = "the suppression of " + Listed(unused) +
                      (suppression.wholeFile ? " in the file" : " on the next element") +
                      " silences nothing in any situation";
    std::string kept;
    for (const std::string& rule : used) kept += (kept.empty() ? "" : ",") + rule;
    const VqmLintText::Span& replaced = kept.empty() ? suppression.removal : suppression.comment;
    finding.suggestion = VqmLintFinding::Suggestion{
        kept.empty() ? ""
                     : std::string("<!-- vqm-lint: ") +
                           (suppression.wholeFile ? "disable-file=" : "disable=") + kept + " -->",
        VqmLintFinding::Suggestion::TargetValue,
        replaced.line,
        replaced.column,
        replaced.endLine,
        replaced.endColumn};
    finding.hint = kept.empty() ? "remove the comment" : "keep " + Listed(used) + " only";
    findings.push_back(std::move(finding));
  }
  return findings;
}
}  // namespace

VqmLinter::VqmLinter(const VqmOptions& options, ESituations situations,
                     std::string workerExecutable)
    : _options(options), _situations(situations), _workerExecutable(std::move(workerExecutable)) {
  if (_workerExecutable.empty()) _workerExecutable = VqmSession::ExecutablePath();
}

std::vector<VqmLinter::Situation> VqmLinter::Situations(
    const VqmOptions& options, const std::vector<const VqmLintText::Result*>& files) {
  std::vector<VqmLintSituations::Need> needs;
  for (const VqmLintText::Result* file : files) {
    needs.insert(needs.end(), file->needs.begin(), file->needs.end());
  }
  std::vector<VqmLintSituations::Contradiction> contradictions;
  return VqmLintSituations::Of(options, needs, contradictions);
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
  std::vector<std::string> modes;
  for (const VqmRenderModes::Entry* mode : VqmDefinitionReading::ModesOf(name)) {
    modes.emplace_back(mode->name);
  }
  Request request{path, name, {}, {}};
  for (const VqmLintText::Suppression& suppression : text.suppressions) {
    if (suppression.wholeFile)
      request.disabled.insert(suppression.rules.begin(), suppression.rules.end());
  }
  std::vector<std::string> labels = {""};
  std::vector<Setting> settings;
  std::vector<VqmLintSituations::Contradiction> contradictions;
  std::size_t distinguished = 0;
  if (_situations == SituationsOfFile) {
    settings = VqmLintSituations::Of(_options, text.needs, contradictions);
    distinguished = settings.size();
    if (settings.size() > kMaxSituations) settings.resize(kMaxSituations);
    labels.clear();
    for (const Setting& setting : settings) labels.push_back(setting.label);
  }
  VqmLintMerge merge(modes, labels);
  std::set<std::pair<long, long>> unknownVendors;
  for (const VqmLintFinding& finding : text.findings) {
    if (finding.rule == "vendor-word") unknownVendors.emplace(finding.line, finding.column);
  }
  AddAll(std::move(text.findings), SourceText, merge);
  Found found{merge, {}, {}, {}, {}};
  // A suppression is unused when it silences nothing in every situation of the document.
  bool everySituation = _situations == SituationsOfFile;
  if (_situations == SituationGiven) {
    std::vector<VqmLintFinding> read;
    std::vector<VqmLintSituation::Skip> skipped;
    if (VqmLintSituation::Read(path, name, "", request.disabled, {}, read, found.silenced, skipped,
                               found.taken, error, document.watch) == 1) {
      return 1;
    }
    AddAll(std::move(read), SourceReadings, merge);
  } else {
    for (const auto& need : text.needs) request.watched.emplace(need.line, need.column);
    std::vector<VqmLintFinding> situations;
    for (const auto& contradiction : contradictions) {
      situations.push_back(Unreachable(name, contradiction));
    }
    const bool tooMany = distinguished > kMaxSituations;
    if (tooMany) {
      situations.push_back(TooManySituations(name, distinguished));
      everySituation = false;
    }
    AddAll(std::move(situations), SourceSituations, merge);
    if (ReadInWorkers(_workerExecutable, settings, request, found, _options.ChildEnvironment(),
                      error) != 0) {
      return 1;
    }
    // With situations left out, an element that no situation read may be read in one of them.
    if (!tooMany) {
      AddAll(found.skipped.Unread(name, modes.size() * settings.size(), contradictions,
                                  unknownVendors),
             SourceReadings + settings.size(), merge);
    }
  }
  result.situationsRead = modes.size() * labels.size();
  result.findings = merge.Take();
  DropTakenElsewhere(result.findings, found.taken);
  WordXmlError(text, result.findings);
  Uses uses(text.suppressions.size());
  LeaveOutSuppressed(text, result.findings, uses);
  if (everySituation) {
    std::vector<VqmLintFinding> unused = UnusedSuppressions(name, text, uses, found.silenced);
    LeaveOutSuppressed(text, unused, uses);
    for (VqmLintFinding& finding : unused) result.findings.push_back(std::move(finding));
  }
  Place(path, text, result.findings);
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
    std::set<std::string> silenced;
    std::vector<VqmLintSituation::Skip> skipped;
    Taken taken;
    std::string failure;
    std::set<std::string> disabled;
    std::set<std::pair<long, long>> watched;
    if (request.is_object() && request.contains("disabled") && request["disabled"].is_array()) {
      for (const Json& rule : request["disabled"]) {
        if (rule.is_string()) disabled.insert(rule.get<std::string>());
      }
    }
    if (request.is_object() && request.contains("watched") && request["watched"].is_array()) {
      for (const Json& place : request["watched"]) {
        if (place.is_array() && place.size() == 2 && place[0].is_number() && place[1].is_number()) {
          watched.emplace(place[0].get<long>(), place[1].get<long>());
        }
      }
    }
    if (!request.is_object() || !request.value("path", Json()).is_string()) {
      answer = {{"error", "the request is no lint request"}, {"status", 2}};
    } else if (VqmLintSituation::Read(request.value("path", ""), request.value("name", ""),
                                      request.value("label", ""), disabled, watched, findings,
                                      silenced, skipped, taken, failure) == 1) {
      answer = {{"error", failure}, {"status", 1}};
    } else {
      for (const VqmLintFinding& finding : findings) {
        if (!VqmLintFindingLines::Write(channel, finding)) {
          error = "the linter went away";
          return 1;
        }
      }
      answer = {{"findings", findings.size()}, {"silenced", silenced}, {"skipped", Json::array()}};
      for (const VqmLintSituation::Skip& skip : skipped) {
        answer["skipped"].push_back({skip.line, skip.column, skip.own, skip.label, skip.why});
      }
      answer["taken"] = Json::array();
      for (const auto& [line, column, attribute] : taken) {
        answer["taken"].push_back({line, column, attribute});
      }
    }
    if (!VqmEditWorkerProcess::WriteLine(channel, answer)) {
      error = "the linter went away";
      return 1;
    }
  }
  return 0;
}
