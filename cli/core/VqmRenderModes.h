// VqmRenderModes: the render modes as the vqm tool names them ("static", "dynamic", "vr", "gi"),
// with the tools class that the host creates for each and the definition file that it reads.
// Used by the session to create the tools and by the settings file for its per-mode sections.
// Stateless; safe from any thread.
#ifndef VQM_RENDER_MODES_H
#define VQM_RENDER_MODES_H

#include <string>
#include <vector>

#include "VisQuality.h"

class VqmRenderModes {
 public:
  struct Entry {
    const char* name;
    VisQuality::RenderMode mode;
    const char* className;
    const char* definitionFile;
  };

  // The entry named name, or null when no render mode has that name.
  static const Entry* Find(const std::string& name);
  // The names of the definition files that the render modes read, each once.
  static std::vector<std::string> DefinitionFiles();
  // The names of all render modes, separated by ", ", for messages.
  static std::string ListNames();
  // "unknown render mode "NAME"", with the one probably meant and the known ones.
  static std::string Unknown(const std::string& name);
};

#endif
