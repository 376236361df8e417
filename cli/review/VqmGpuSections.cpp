/*
 * Gathers the GPUGroup sections of one definition file over repeated readings. Each Match call
 * reads the linked file through an observer, appends the lines of the sections applied in that
 * reading to the caller's list, and merges what it saw into _sections. GetSections and Render then
 * report that merged state, so they show nothing until a Match has succeeded.
 */
#include "VqmGpuSections.h"

#include <sstream>

#include "VqmDefinitionReading.h"
#include "VqmExitStatus.h"
#include "VqmInputFile.h"
#include "VqmTextTable.h"

// _path is declared before _mode, so it already holds the moved string when ModesOf looks it up.
// With a null mode, at least one render mode must read a file of this name, because front() needs
// a non-empty list.
VqmGpuSections::VqmGpuSections(std::string path, const VqmRenderModes::Entry* mode)
    : _path(std::move(path)), _mode(mode ? mode : VqmDefinitionReading::ModesOf(_path).front()) {}

int VqmGpuSections::Match(std::vector<long>& lines, std::string& error, std::string* decisions) {
  int status = 0;
  // The folder is made once and kept for later calls. A failed Make drops it again, so the next
  // Match starts over instead of reading through a half-made folder.
  if (!_folder) {
    _folder = std::make_unique<VqmDefinitionFolder>();
    status = _folder->Make(_path, _mode->definitionFile, error);
    if (status != 0) _folder.reset();
  }
  // Records the decision before filtering, so decisions covers every event passed in, including
  // those not kept for the loop below.
  auto keep = [decisions](const VqmDefinitionReading::Event& event) {
    if (decisions) {
      *decisions += std::to_string(event.line) + ':' + std::to_string(event.column) + ':' +
                    std::to_string(event.outcome) + ':' + std::to_string(event.reason) + ';';
    }
    return event.outcome == VisQualityParserObserver::OutcomeXMLError ||
           (event.element == "GPUGroup" &&
            event.outcome != VisQualityParserObserver::OutcomeWarning);
  };
  VqmDefinitionReading reading;
  if (status == 0) status = reading.ReadLinked(*_folder, _path, *_mode, error, keep);
  if (status == VqmExitStatus::kUnusable)
    error = "cannot read " + VqmInputFile::NameOf(_path) + ": " + error;
  // A failed reading leaves lines, _xmlError and the sections of earlier readings as they were.
  if (status != 0) return status;
  _xmlError = Json();
  for (const auto& event : reading.GetEvents()) {
    if (event.outcome == VisQualityParserObserver::OutcomeXMLError) {
      _xmlError = {{"line", event.line}, {"message", VqmDefinitionReading::Describe(event)}};
      continue;
    }
    // Keyed by line, so a later reading of the same section refreshes its label and vendors
    // instead of adding a second entry.
    Section& section = _sections[event.line];
    section.label = VqmDefinitionReading::Label(event);
    ZULUnicodeString vendors;
    section.vendors.clear();
    if (event.attributes && event.attributes->GetValue("GPUVendors", vendors) == 0) {
      std::stringstream list(vendors.ToStdString());
      for (std::string vendor; std::getline(list, vendor, ',');) {
        // Trims blanks on both sides: "NVIDIA, ,AMD " gives "NVIDIA" and "AMD", as an all-blank
        // item becomes empty and is dropped.
        vendor.erase(0, vendor.find_first_not_of(" \t"));
        vendor.erase(vendor.find_last_not_of(" \t") + 1);
        if (!vendor.empty()) section.vendors.push_back(vendor);
      }
    }
    // A section refused for ReasonGPUList had its lists tested, so it gets no note. For other
    // reasons the first one met stays, whatever later readings say.
    if (event.outcome == VisQualityParserObserver::OutcomeApplied) {
      lines.push_back(event.line);
    } else if (event.reason != VisQualityParserObserver::ReasonGPUList &&
               section.notTested.empty()) {
      section.notTested = VqmDefinitionReading::Describe(event);
    }
  }
  return 0;
}

std::string VqmGpuSections::LinesText(const std::vector<long>& lines) {
  std::string text;
  for (long line : lines) text += (text.empty() ? "" : ", ") + std::to_string(line);
  return text.empty() ? "none" : text;
}

VqmGpuSections::Json VqmGpuSections::GetSections() const {
  Json sections = Json::array();
  for (const auto& [line, section] : _sections) {
    Json entry = {{"line", line}, {"section", section.label}, {"vendors", section.vendors}};
    if (!section.notTested.empty()) entry["notTested"] = section.notTested;
    sections.push_back(entry);
  }
  return sections;
}

std::string VqmGpuSections::Render() const {
  VqmTextTable table;
  for (const auto& [line, section] : _sections) {
    table.AddRow({std::to_string(line), section.label,
                  section.notTested.empty() ? "" : "not tested: " + section.notTested});
  }
  const std::string name = VqmTextTable::Visible(VqmInputFile::NameOf(_path));
  if (table.IsEmpty()) return "\n" + name + " has no GPUGroup section.\n";
  return "\nGPUGroup sections of " + name + ":\n" + table.Render(2);
}
