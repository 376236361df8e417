// VqmDefinitionReading: one reading of a definition file by the quality library, observed. The
// file given by its path is read by a fresh tools object of a render mode, through the library's
// own LoadDefinitionFile: the graphic path is pointed for the time of the reading at a
// temporary folder where the file stands under the name that the render mode reads. The
// library's observer (VisQualityParserObserver) collects the outcome of every element.
//
// Used by "vqm explain", "vqm lint" and "vqm gpu --definition", which also share the texts
// in which the reports are worded. REQUIRES: the session has loaded the library. One reading at
// a time per process (the observer is installed process-wide while it runs).
#ifndef VQM_DEFINITION_READING_H
#define VQM_DEFINITION_READING_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "VisQualityParserObserver.h"
#include "VqmDefinitionFolder.h"
#include "VqmRenderModes.h"

class VisQualityToolsImpl;

class VqmDefinitionReading {
 public:
  using Event = VisQualityParserObserver::Event;
  // Whether a report is to be kept.
  using Filter = std::function<bool(const Event&)>;
  // Looks at the tools after the reading, before they are released.
  using Inspect = std::function<void(VisQualityToolsImpl&)>;

  // The render modes that read a file of this path: "gi" for the global-illumination file
  // name, else "static", "dynamic" and "vr".
  static std::vector<const VqmRenderModes::Entry*> ModesOf(const std::string& path);

  // Reads the file at path with the tools of mode, keeping its reports (only those that keep
  // accepts, when given: keep sees each report as it comes, naming path as its file, so that a
  // caller may take it and have nothing kept), each naming path as its file: 0;
  // VqmExitStatus::kUnusable when the file cannot be read, error then saying why ("No such file or
  // directory"); 1 when the tools or the temporary folder cannot be had, error saying so. With
  // inspect, the file is read by the tools' Initialize, as a host has it read, and inspect sees the
  // initialised tools.
  int Read(const std::string& path, const VqmRenderModes::Entry& mode, std::string& error,
           const Filter& keep = nullptr, const Inspect& inspect = nullptr);
  // Reads the file at path as Read does, through folder, which links it under the name that mode
  // reads, so that many readings of one file make one folder: 0, or 1 with error set.
  int ReadLinked(const VqmDefinitionFolder& folder, const std::string& path,
                 const VqmRenderModes::Entry& mode, std::string& error,
                 const Filter& keep = nullptr, const Inspect& inspect = nullptr);

  // The tools object that reads while a reading runs (for a filter that asks it what is declared
  // at the report's point); null otherwise.
  VisQualityToolsImpl* GetTools() const { return _tools; }

  // The reports of the last reading, in document order.
  const std::vector<Event>& GetEvents() const { return _events; }

  // The outcome as a word: "applied", "skipped", "left alone", "warning", "XML error".
  static std::string OutcomeName(VisQualityParserObserver::EOutcome outcome);
  // The reason as an identifier for JSON ("envVar", "undefinedParam", ...).
  static std::string ReasonName(VisQualityParserObserver::EReason reason);
  // What the report says, for people ("\"EnvVar\" \"X\" does not hold").
  static std::string Describe(const Event& event);
  // The attributes of an element as name and value, in document order.
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  // The element with its "Name" (or "Key", or its GPU lists) as the file writes them.
  static std::string Label(const Event& event);
  static std::string Label(const std::string& element, const Attributes& attributes);

 private:
  // Runs LoadDefinitionFile of a new tools object of mode with the graphic path set to folder,
  // the reports naming path as their file.
  int _Load(const std::string& folder, const std::string& path, const VqmRenderModes::Entry& mode,
            std::string& error, const Filter& keep, const Inspect& inspect);

  std::vector<Event> _events;
  VisQualityToolsImpl* _tools = nullptr;
};

#endif
