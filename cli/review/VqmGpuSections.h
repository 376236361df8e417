// VqmGpuSections: the "GPUGroup" sections of a definition file that the library applies for
// one graphics device after another, for "vqm gpu --definition FILE" and "vqm coverage". Each
// match is one observed reading of the file (VqmDefinitionReading) by a render mode that reads a
// file of its name (default: the first), with the device that the host reports at that moment; the
// sections are gathered across the readings, with the reason why a reading did not test a section's
// lists (its conditions fail, or it stands inside a skipped section). REQUIRES: the session has
// loaded the library. Not thread-safe.
#ifndef VQM_GPU_SECTIONS_H
#define VQM_GPU_SECTIONS_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VqmDefinitionFolder.h"
#include "VqmFormat.h"
#include "VqmRenderModes.h"

class VqmGpuSections {
 public:
  using Json = VqmFormat::Json;

  explicit VqmGpuSections(std::string path, const VqmRenderModes::Entry* mode = nullptr);

  // Reads the file for the device the host reports now and writes the lines of the sections
  // that apply into lines: 0, or the status of VqmDefinitionReading::Read with error set. With
  // decisions, also writes there how the reading decided every element: two readings that
  // decide alike make the same definitions.
  int Match(std::vector<long>& lines, std::string& error, std::string* decisions = nullptr);

  // The lines as "208, 237", or "none".
  static std::string LinesText(const std::vector<long>& lines);
  // The sections met: "line", "section" (its element with its lists), "vendors" (the entries of
  // its "GPUVendors") and, when a reading did not test its lists, "notTested" saying why.
  Json GetSections() const;
  // Where and why the last reading stopped at an XML error: "line" and "message"; null when it
  // read the whole file.
  const Json& GetXmlError() const { return _xmlError; }
  // The sections for people, one a line under a heading naming the file.
  std::string Render() const;

 private:
  struct Section {
    std::string label;
    std::vector<std::string> vendors;
    std::string notTested;
  };

  std::string _path;
  const VqmRenderModes::Entry* _mode;
  // The file linked for the readings, made at the first.
  std::unique_ptr<VqmDefinitionFolder> _folder;
  Json _xmlError;
  std::map<long, Section> _sections;
};

#endif
