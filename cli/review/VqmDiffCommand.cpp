#include "VqmDiffCommand.h"

#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "VqmCommonOptions.h"
#include "VqmDefinitionFolder.h"
#include "VqmDefinitionReading.h"
#include "VqmExitStatus.h"
#include "VqmInputFile.h"
#include "VqmLintText.h"
#include "VqmLinter.h"
#include "VqmReadingReport.h"
#include "VqmSession.h"
#include "VqmShowDiff.h"
#include "VqmShowReadings.h"
#include "VqmTextTable.h"
#include "ZULEnvironment.h"

namespace {
using Json = VqmDiffCommand::Json;

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// The folders that a side without path reads: its graphic path, else the process's.
std::vector<std::string> GraphicPathFolders(const VqmOptions& options) {
  const char* variable = ZULGetEnv("ZULGraphicPath");
  const std::string dirs = options.graphicPath ? *options.graphicPath : variable ? variable : "";
  std::vector<std::string> folders;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) folders.push_back(dirs.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

// How a side is named in the output: its path; with --against, its path (or the graphic path)
// and the options that make its situation.
std::string SideLabel(const std::string& path,
                      const std::optional<std::vector<std::string>>& against, bool second) {
  if (!against) return VqmInputFile::NameOf(path);
  std::string label = path.empty() ? "the graphic path" : VqmInputFile::NameOf(path);
  if (!second) return label + " as the options give it";
  label += " with --against";
  for (const std::string& arg : *against) label += " " + arg;
  return label;
}

// The file that a side reads for mode: its own, the mode's file of its folder or the first of
// its graphic path; "" when there is none.
std::string FileOf(const std::string& path, const VqmOptions& options,
                   const VqmRenderModes::Entry& mode) {
  if (!path.empty() && !IsDirectory(path)) return path;
  const std::vector<std::string> folders =
      path.empty() ? GraphicPathFolders(options) : std::vector<std::string>{path};
  for (const std::string& folder : folders) {
    if (Exists(folder + "/" + mode.definitionFile)) return folder + "/" + mode.definitionFile;
  }
  return "";
}

// How a situation of a render mode is named, as "vqm lint" names it: "static, GPUVendors intel".
std::string Situation(const VqmRenderModes::Entry& mode, const std::string& label) {
  return label.empty() ? std::string(mode.name) : std::string(mode.name) + ", " + label;
}

std::string SituationsText(const std::vector<std::string>& labels) {
  std::string text = std::to_string(labels.size()) + " situations:";
  for (std::size_t i = 0; i < labels.size(); ++i) text += (i == 0 ? " " : "; ") + labels[i];
  return text;
}

// The application overrides that the readings of either document applied, with what each
// document says of them (null for none).
std::map<std::string, std::pair<const Json*, const Json*>> ApplicationsOf(const Json& oldDocument,
                                                                          const Json& newDocument) {
  std::map<std::string, std::pair<const Json*, const Json*>> applications;
  for (const Json* document : {&oldDocument, &newDocument}) {
    const auto found = document->find("applications");
    if (found == document->end()) continue;
    for (const auto& item : found->items()) {
      auto& sides = applications[item.key()];
      (document == &oldDocument ? sides.first : sides.second) = &item.value();
    }
  }
  return applications;
}

// The changes of every situation of one render mode, each once with the situations that show it.
class Merged {
 public:
  // Adds the changes of comparison (VqmShowDiff), found in situation, of the application
  // override app ("" for the base definitions).
  void Add(const Json& comparison, const std::string& app, const std::string& situation) {
    if (_situations.empty() || _situations.back() != situation) _situations.push_back(situation);
    const std::size_t index = _situations.size() - 1;
    for (int kind = 0; kind < 2; ++kind) {
      for (const Json& entry : comparison[kKinds[kind]]) {
        const std::string name = entry["name"].get<std::string>();
        const auto found = _index[kind].try_emplace(app + '\n' + name, _entries[kind].size());
        if (found.second) _entries[kind].push_back({name, app, {}, {}});
        Entry& merged = _entries[kind][found.first->second];
        for (const Json& change : entry["changes"]) {
          const auto at = merged.byChange.try_emplace(change.dump(), merged.changes.size());
          if (at.second) merged.changes.push_back({change, {}});
          std::vector<std::size_t>& situations = merged.changes[at.first->second].situations;
          if (situations.empty() || situations.back() != index) situations.push_back(index);
        }
      }
    }
  }

  // The comparison of the render mode read in the situations of labels, each change with its
  // situations in the shortest form (none when every situation shows it). The changes are moved
  // into it: what is merged is left empty.
  Json TakeJson(const VqmRenderModes::Entry& mode, const std::vector<std::string>& labels) {
    Json comparison = Json::object();
    for (int kind = 0; kind < 2; ++kind) {
      Json& entries = comparison[kKinds[kind]] = Json::array();
      for (Entry& entry : _entries[kind]) {
        Json merged = {{"name", entry.name}};
        if (!entry.app.empty()) merged["application"] = entry.app;
        Json& changes = merged["changes"] = Json::array();
        for (Change& change : entry.changes) {
          Json& added = changes.emplace_back(std::move(change.change));
          std::set<std::string> names;
          for (std::size_t index : change.situations) names.insert(_situations[index]);
          const std::vector<std::string> situations =
              VqmLinter::Compact(names, {mode.name}, labels);
          if (!situations.empty()) added["situations"] = situations;
        }
        entry = Entry();
        entries.push_back(std::move(merged));
      }
    }
    return comparison;
  }

 private:
  static constexpr const char* kKinds[] = {"parameters", "presets"};
  struct Change {
    Json change;
    // Indexes in _situations, in the order added: a million changes hold no names of their own.
    std::vector<std::size_t> situations;
  };
  struct Entry {
    std::string name;
    std::string app;
    std::vector<Change> changes;
    std::map<std::string, std::size_t> byChange;
  };
  std::vector<Entry> _entries[2];
  std::map<std::string, std::size_t> _index[2];
  std::vector<std::string> _situations;
};

// Puts the path of the copy of standard input in place of "-" in each of paths: 0, or a status
// with error set.
int ResolveStandardInput(const std::vector<std::string*>& paths, std::string& error) {
  for (std::string* path : paths) {
    if (const int status = VqmInputFile::Resolve(*path, error)) {
      error = "diff: " + error;
      return status;
    }
  }
  return 0;
}

// The text of a graphics identity: GPU "t1000", vendor "nvidia".
std::string GpuText(const Json& gpu) {
  return "GPU \"" + gpu["name"].get<std::string>() + "\", vendor \"" +
         gpu["vendor"].get<std::string>() + "\"";
}
// The warnings of readings that stopped early, each once, in the order first met.
struct StopWarnings {
  std::vector<std::string> order;
  std::set<std::string> seen;

  void Add(const std::string& warning) {
    if (!warning.empty() && seen.insert(warning).second) order.push_back(warning);
  }
};
}  // namespace

const char* VqmDiffCommand::GetDescription() const {
  return "Show what changes in the effective definitions between two definition files (or "
         "graphic-path folders), or between two situations of one file (--against)";
}

void VqmDiffCommand::DeclareOptions(CLI::App& subcommand) {
  subcommand
      .add_option("paths", _paths,
                  "OLD NEW: two definition files or graphic-path folders (- for standard input); "
                  "with --against, at most one (default: the graphic path)")
      ->type_name("PATH");
  subcommand.add_flag("--all-modes", _allModes, "Compare every render mode that reads the files");
  // Taken out of the command line before it is parsed (VqmApp); declared for the help.
  subcommand.add_flag("--against", _againstHelp,
                      "Compare with the situation of the options that follow (they replace "
                      "those of the first situation that they name); it comes last");
}

VqmInputFile::Inputs VqmDiffCommand::GetInputs() const {
  VqmInputFile::Inputs inputs;
  const bool two = _paths.size() == 2;
  for (const std::string& path : _paths) {
    inputs.emplace_back(!two ? "PATH" : inputs.empty() ? "OLD" : "NEW", path);
  }
  return inputs;
}

int VqmDiffCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  Side before, after;
  std::vector<const VqmRenderModes::Entry*> modes;
  int status = _Sides(session, before, after, error);
  if (status == 0) status = _Modes(before, after, modes, error);
  if (status != 0) return status;
  const VqmOptions& options = session.GetOptions();
  const bool everySituation = !options.against && !VqmLinter::ChoosesSituation(options);
  const bool everyApplication = !options.against && options.app.empty();
  std::vector<VqmLinter::Situation> situations = {{"", options, {}}};
  if (everySituation) situations = _Situations(before, after, modes);
  std::vector<std::string> labels;
  for (const VqmLinter::Situation& situation : situations) labels.push_back(situation.label);
  std::vector<std::unique_ptr<VqmDefinitionFolder>> folders;
  const auto& against = options.against;
  Json result = {{"old", {{"source", SideLabel(before.path, against, false)}}},
                 {"new", {{"source", SideLabel(after.path, against, true)}}},
                 {"modes", Json::array()}};
  std::size_t differences = 0;
  std::string text;
  StopWarnings stopWarnings;
  // "--json" among the options after --against still asks for JSON.
  const bool json = options.json || after.options.json;
  for (const VqmRenderModes::Entry* mode : modes) {
    // The options with which each side reads the render mode, the situation apart.
    std::vector<VqmOptions> sides;
    for (const Side* side : {&before, &after}) {
      if ((status = _Where(*side, *mode, folders, sides.emplace_back(side->options), error))) {
        return status;
      }
    }
    Merged merged;
    Json gpus[2];
    const std::size_t batch = std::max(1u, std::thread::hardware_concurrency() / 2);
    for (std::size_t first = 0; first < situations.size(); first += batch) {
      std::vector<VqmShowReadings::Reading> readings;
      const std::size_t last = std::min(situations.size(), first + batch);
      for (std::size_t i = first; i < last; ++i) {
        for (const VqmOptions& side : sides) {
          VqmShowReadings::Reading& reading = readings.emplace_back();
          reading.options = everySituation ? situations[i].options : side;
          reading.options.mode = side.mode;
          reading.options.graphicPath = side.graphicPath;
        }
      }
      if ((status = VqmShowReadings::Run(readings, options, error)) != 0) {
        error = "diff: " + error;
        // 1 says that the sides differ.
        return status == 1 ? 2 : status;
      }
      for (std::size_t j = 0; j < readings.size(); ++j) {
        // A file was read from a temporary folder: its warning names the file given.
        const std::string& given = (j % 2 == 0 ? before : after).path;
        Json& document = readings[j].document;
        if (document.contains("readingStopped") && !given.empty() && !IsDirectory(given)) {
          document["readingStopped"]["file"] = VqmInputFile::NameOf(given);
        }
        stopWarnings.Add(VqmReadingReport::StopWarningOf(document));
      }
      for (std::size_t i = first; i < last; ++i) {
        const Json& oldDocument = readings[2 * (i - first)].document;
        const Json& newDocument = readings[2 * (i - first) + 1].document;
        const std::string situation = Situation(*mode, labels[i]);
        merged.Add(VqmShowDiff::Compare(oldDocument, newDocument), "", situation);
        if (everyApplication) {
          for (const auto& [app, sides] : ApplicationsOf(oldDocument, newDocument)) {
            merged.Add(VqmShowDiff::CompareApplication(oldDocument, sides.first, newDocument,
                                                       sides.second, app),
                       app, situation);
          }
        }
        if (i == 0) gpus[0] = oldDocument["gpu"], gpus[1] = newDocument["gpu"];
      }
    }
    Json comparison = merged.TakeJson(*mode, labels);
    const std::size_t count = VqmShowDiff::Count(comparison);
    differences += count;
    const std::string read = everySituation ? SituationsText(labels) : "";
    if (count > 0) {
      text += VqmTextTable::Visible("--- " + result["old"]["source"].get<std::string>() + " (" +
                                    sides[0].mode + ", " +
                                    (everySituation ? read : GpuText(gpus[0])) + ")") +
              "\n" +
              VqmTextTable::Visible("+++ " + result["new"]["source"].get<std::string>() + " (" +
                                    sides[1].mode + ", " +
                                    (everySituation ? read : GpuText(gpus[1])) + ")") +
              "\n" + VqmShowDiff::Render(comparison);
    }
    Json entry = {{"renderMode", sides[1].mode},
                  {"old", {{"renderMode", sides[0].mode}, {"gpu", gpus[0]}}},
                  {"new", {{"renderMode", sides[1].mode}, {"gpu", gpus[1]}}}};
    if (everySituation) entry["situations"] = labels;
    // The text has what it needs: the comparison is kept for the JSON only.
    if (json) {
      for (const auto& item : comparison.items()) entry[item.key()] = std::move(item.value());
    }
    result["modes"].push_back(std::move(entry));
  }
  result["differences"] = differences;
  out = json ? VqmFormat::Dump(result) : text;
  // Each file whose reading stopped early is said once, whatever the situations that read it.
  for (const std::string& warning : stopWarnings.order) {
    std::cerr << VqmTextTable::Visible(warning) << "\n";
  }
  if (differences == 0) return 0;
  // Like lint, the output is the point also when the status is not 0.
  std::cout << out << std::flush;
  out.clear();
  return 1;
}

int VqmDiffCommand::_Where(const Side& side, const VqmRenderModes::Entry& mode,
                           std::vector<std::unique_ptr<VqmDefinitionFolder>>& folders,
                           VqmOptions& options, std::string& error) const {
  if (_allModes) options.mode = mode.name;
  const VqmRenderModes::Entry& readMode = *VqmRenderModes::Find(options.mode);
  if (!side.path.empty() && IsDirectory(side.path)) {
    options.graphicPath = side.path;
  } else if (!side.path.empty()) {
    folders.push_back(std::make_unique<VqmDefinitionFolder>());
    if (int made = folders.back()->Make(side.path, readMode.definitionFile, error)) {
      error = "diff: cannot read " + VqmInputFile::NameOf(side.path) + ": " + error;
      return made;
    }
    options.graphicPath = folders.back()->GetPath();
  }
  return 0;
}

std::vector<VqmLinter::Situation> VqmDiffCommand::_Situations(
    const Side& before, const Side& after,
    const std::vector<const VqmRenderModes::Entry*>& modes) const {
  std::vector<VqmLintText::Result> texts;
  for (const VqmRenderModes::Entry* mode : modes) {
    for (const Side* side : {&before, &after}) {
      const VqmRenderModes::Entry& readMode =
          _allModes ? *mode : *VqmRenderModes::Find(side->options.mode);
      const std::string path = FileOf(side->path, side->options, readMode);
      std::string unreadable;
      // A file that cannot be scanned distinguishes nothing; its reading says why.
      if (!path.empty() && VqmLintText::Scan(path, path, texts.emplace_back(), unreadable) != 0) {
        texts.pop_back();
      }
    }
  }
  std::vector<const VqmLintText::Result*> files;
  for (const VqmLintText::Result& text : texts) files.push_back(&text);
  std::vector<VqmLinter::Situation> situations = VqmLinter::Situations(before.options, files);
  if (situations.size() > VqmLinter::kMaxSituations) {
    std::cerr << "vqm: diff: the files distinguish " << situations.size()
              << " situations; the first " << VqmLinter::kMaxSituations << " are compared\n";
    situations.resize(VqmLinter::kMaxSituations);
  }
  return situations;
}

int VqmDiffCommand::_Sides(const VqmSession& session, Side& before, Side& after,
                           std::string& error) const {
  const VqmOptions& options = session.GetOptions();
  before.options = after.options = options;
  before.options.against.reset();
  after.options.against.reset();
  if (!options.against) {
    if (_paths.size() != 2) {
      error = "diff: give OLD and NEW, or the options of another situation after --against";
      return VqmExitStatus::kUnusable;
    }
    before.path = _paths[0];
    after.path = _paths[1];
    return ResolveStandardInput({&before.path, &after.path}, error);
  }
  if (_paths.size() > 1) {
    error = "diff: with --against, give at most one definition file or folder";
    return VqmExitStatus::kUnusable;
  }
  before.path = after.path = _paths.empty() ? "" : _paths[0];
  if (VqmCommonOptions::Parse(*options.against, after.options, error) != 0) {
    error = "diff: --against: " + error;
    return VqmExitStatus::kUnusable;
  }
  if (!VqmRenderModes::Find(after.options.mode)) {
    error = "diff: --against: unknown render mode \"" + after.options.mode + "\" (" +
            VqmRenderModes::ListNames() + ")";
    return VqmExitStatus::kUnusable;
  }
  std::vector<std::string*> paths = {&before.path, &after.path};
  if (after.options.settings) paths.push_back(&*after.options.settings);
  return ResolveStandardInput(paths, error);
}

int VqmDiffCommand::_Modes(const Side& before, const Side& after,
                           std::vector<const VqmRenderModes::Entry*>& modes,
                           std::string& error) const {
  if (!_allModes) {
    modes.push_back(VqmRenderModes::Find(after.options.mode));
    return 0;
  }
  const Side& named = after.path.empty() ? before : after;
  if (!named.path.empty() && !IsDirectory(named.path)) {
    modes = VqmDefinitionReading::ModesOf(named.path);
    return 0;
  }
  for (const char* name : {"static", "dynamic", "vr", "gi"}) {
    const VqmRenderModes::Entry* mode = VqmRenderModes::Find(name);
    bool found = false;
    for (const Side* side : {&before, &after}) {
      const std::vector<std::string> folders = side->path.empty()
                                                   ? GraphicPathFolders(side->options)
                                                   : std::vector<std::string>{side->path};
      for (const std::string& folder : folders) {
        found = found || Exists(folder + "/" + mode->definitionFile);
      }
    }
    if (found) modes.push_back(mode);
  }
  if (modes.empty()) {
    error = "diff: no render mode's definition file is in the folders given";
    return VqmExitStatus::kUnusable;
  }
  return 0;
}
