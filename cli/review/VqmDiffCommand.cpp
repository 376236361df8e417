#include "VqmDiffCommand.h"

#include <sys/stat.h>

#include <iostream>
#include <memory>

#include "VqmCommonOptions.h"
#include "VqmDefinitionFolder.h"
#include "VqmDefinitionReading.h"
#include "VqmSession.h"
#include "VqmShowDiff.h"
#include "VqmShowReadings.h"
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
  if (!against) return path;
  std::string label = path.empty() ? "the graphic path" : path;
  if (!second) return label + " as the options give it";
  label += " with --against";
  for (const std::string& arg : *against) label += " " + arg;
  return label;
}

// The text of a document's graphics identity: GPU "t1000", vendor "nvidia".
std::string GpuText(const Json& document) {
  return "GPU \"" + document["gpu"]["name"].get<std::string>() + "\", vendor \"" +
         document["gpu"]["vendor"].get<std::string>() + "\"";
}
}  // namespace

const char* VqmDiffCommand::GetDescription() const {
  return "Show what changes in the effective definitions between two definition files (or "
         "graphic-path folders), or between two situations of one file (--against)";
}

void VqmDiffCommand::DeclareOptions(CLI::App& subcommand) {
  subcommand
      .add_option("paths", _paths,
                  "OLD NEW: two definition files or graphic-path folders; with --against, at "
                  "most one (default: the graphic path)")
      ->type_name("PATH");
  subcommand.add_flag("--all-modes", _allModes, "Compare every render mode that reads the files");
  // Taken out of the command line before it is parsed (VqmApp); declared for the help.
  subcommand.add_flag("--against", _againstHelp,
                      "Compare with the situation of the options that follow (they replace "
                      "those of the first situation that they name); it comes last");
}

int VqmDiffCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  Side before, after;
  std::vector<const VqmRenderModes::Entry*> modes;
  int status = _Sides(session, before, after, error);
  if (status == 0) status = _Modes(before, after, modes, error);
  if (status != 0) return status;
  std::vector<std::unique_ptr<VqmDefinitionFolder>> folders;
  std::vector<VqmShowReadings::Reading> readings;
  for (const VqmRenderModes::Entry* mode : modes) {
    for (const Side* side : {&before, &after}) {
      VqmShowReadings::Reading reading{side->options, Json()};
      if (_allModes) reading.options.mode = mode->name;
      const VqmRenderModes::Entry& readMode = *VqmRenderModes::Find(reading.options.mode);
      if (!side->path.empty() && IsDirectory(side->path)) {
        reading.options.graphicPath = side->path;
      } else if (!side->path.empty()) {
        folders.push_back(std::make_unique<VqmDefinitionFolder>());
        if (int made = folders.back()->Make(side->path, readMode.definitionFile, error)) {
          error = "diff: cannot read " + side->path + ": " + error;
          return made;
        }
        reading.options.graphicPath = folders.back()->GetPath();
      }
      readings.push_back(reading);
    }
  }
  if ((status = VqmShowReadings::Run(readings, session.GetOptions(), error)) != 0) {
    error = "diff: " + error;
    return status == 1 ? 2 : status;
  }
  const auto& against = session.GetOptions().against;
  Json result = {{"old", {{"source", SideLabel(before.path, against, false)}}},
                 {"new", {{"source", SideLabel(after.path, against, true)}}},
                 {"modes", Json::array()}};
  std::size_t differences = 0;
  std::string text;
  for (std::size_t i = 0; i < readings.size(); i += 2) {
    const Json& oldDocument = readings[i].document;
    const Json& newDocument = readings[i + 1].document;
    Json comparison = VqmShowDiff::Compare(oldDocument, newDocument);
    const std::size_t count = VqmShowDiff::Count(comparison);
    differences += count;
    if (count > 0) {
      text += "--- " + result["old"]["source"].get<std::string>() + " (" +
              oldDocument["renderMode"].get<std::string>() + ", " + GpuText(oldDocument) + ")\n" +
              "+++ " + result["new"]["source"].get<std::string>() + " (" +
              newDocument["renderMode"].get<std::string>() + ", " + GpuText(newDocument) + ")\n" +
              VqmShowDiff::Render(comparison);
    }
    Json mode = {{"renderMode", newDocument["renderMode"]},
                 {"old", {{"renderMode", oldDocument["renderMode"]}, {"gpu", oldDocument["gpu"]}}},
                 {"new", {{"renderMode", newDocument["renderMode"]}, {"gpu", newDocument["gpu"]}}}};
    mode.update(comparison);
    result["modes"].push_back(mode);
  }
  result["differences"] = differences;
  out = session.GetOptions().json ? VqmFormat::Dump(result) : text;
  if (differences == 0) return 0;
  // Like lint, the output is the point also when the status is not 0.
  std::cout << out << std::flush;
  out.clear();
  return 1;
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
      return 2;
    }
    before.path = _paths[0];
    after.path = _paths[1];
    return 0;
  }
  if (_paths.size() > 1) {
    error = "diff: with --against, give at most one definition file or folder";
    return 2;
  }
  before.path = after.path = _paths.empty() ? "" : _paths[0];
  if (VqmCommonOptions::Parse(*options.against, after.options, error) != 0) {
    error = "diff: --against: " + error;
    return 2;
  }
  if (!VqmRenderModes::Find(after.options.mode)) {
    error = "diff: --against: unknown render mode \"" + after.options.mode + "\" (" +
            VqmRenderModes::ListNames() + ")";
    return 2;
  }
  return 0;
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
    return 2;
  }
  return 0;
}
