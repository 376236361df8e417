/*
 * Answers questions about render modes from one constant table, in which a row ties a name to its
 * mode, tools class and definition file. The functions scan it from the top, so its order is also
 * the order of the names in messages.
 */
#include "VqmRenderModes.h"

#include <algorithm>
#include <vector>

#include "VqmSuggestions.h"

namespace {
const VqmRenderModes::Entry kEntries[] = {
    {"static", VisQuality::RenderModeStatic, "VisQualityToolsStatic",
     "VisQualityPresetDefinition.xml"},
    {"dynamic", VisQuality::RenderModeDynamic, "VisQualityToolsDynamic",
     "VisQualityPresetDefinition.xml"},
    {"vr", VisQuality::RenderModeVR, "VisQualityToolsVR", "VisQualityPresetDefinition.xml"},
    {"gi", VisQuality::RenderModeGIStatic, "VisQualityToolsGIStatic",
     "VisQualityGIPresetDefinition.xml"},
};
}  // namespace

// The match is exact, including case. The pointer leads into the constant table, so it stays valid
// and the caller must not free it.
const VqmRenderModes::Entry* VqmRenderModes::Find(const std::string& name) {
  for (const Entry& entry : kEntries) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

std::string VqmRenderModes::Unknown(const std::string& name) {
  std::vector<std::string> names;
  for (const Entry& entry : kEntries) names.push_back(entry.name);
  return VqmSuggestions::Unknown("render mode", name, names);
}

std::vector<std::string> VqmRenderModes::DefinitionFiles() {
  std::vector<std::string> files;
  for (const Entry& entry : kEntries) {
    // Three modes share one definition file, so the four rows give two names, in order of first
    // appearance.
    if (std::find(files.begin(), files.end(), entry.definitionFile) == files.end()) {
      files.emplace_back(entry.definitionFile);
    }
  }
  return files;
}

std::string VqmRenderModes::ListNames() {
  std::string names;
  for (const Entry& entry : kEntries) {
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}
