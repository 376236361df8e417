// VqmReadingReport: what the tools' own reading of their definition file left behind, for the
// commands that show what was read ("show", "check", the editor's worker): where the reading
// stopped at an XML error, with the reader's reason and the number of elements after that
// point that it never reached, the application overrides that the file defines, the names that
// each of them forces a value for and the presets it defines.
//
// The session installs one as the definition reader's observer around the tools'
// initialisation (Collect); it hands every report on to the observer installed before it, so
// that a caller's own observer still sees the reading. One reading at a time, on its thread.
#ifndef VQM_READING_REPORT_H
#define VQM_READING_REPORT_H

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "VisQualityParserObserver.h"

class VqmReadingReport : public VisQualityParserObserver {
 public:
  using Json = nlohmann::ordered_json;

  // Where and why the reading stopped.
  struct Stop {
    std::string file;
    long line = 0;
    long column = 0;
    std::string reason;
    // Start tags of the file from the stop on, which the reader did not reach.
    std::size_t elementsNotRead = 0;
  };

  // Runs read with this report installed as the reader's observer in front of the one
  // installed before, which is installed again afterwards.
  void Collect(const std::function<void()>& read);
  void Notify(const Event& event) override;

  // The first XML error of the reading, if there was one.
  const std::optional<Stop>& GetStop() const { return _stop; }
  // The names of the application overrides that the reading applied.
  const std::set<std::string>& GetApplications() const { return _applications; }
  // The names that the reading forced a value for under each application override.
  const std::map<std::string, std::set<std::string>>& GetForcedNames() const { return _forced; }
  // The names of the presets that the reading defined under each application override.
  const std::map<std::string, std::set<std::string>>& GetPresetNames() const { return _presets; }

  // Adds "readingStopped": {"file", "line", "column", "reason", "elementsNotRead"} to document
  // when the reading stopped.
  void AddTo(Json& document) const;
  // "FILE:LINE:COL: warning: the reading stopped here (REASON); the N elements after it were
  // not read"; REQUIRES: GetStop().
  std::string StopWarning() const;
  // The same warning for a document that AddTo filled (one read by another process); "" when
  // its reading did not stop.
  static std::string StopWarningOf(const Json& document);

  // The start tags of the file at path from line and column (both from 1) on; those past the
  // first 256 MiB of the file are not counted, nor anything of a file that is not regular.
  static std::size_t CountElementsFrom(const std::string& path, long line, long column);
  // The start tags of text from line and column on (comments, CDATA sections, processing
  // instructions and quoted attribute values passed over).
  static std::size_t CountElementsIn(const std::string& text, long line, long column);

 private:
  VisQualityParserObserver* _next = nullptr;
  std::optional<Stop> _stop;
  std::set<std::string> _applications;
  std::map<std::string, std::set<std::string>> _forced;
  std::map<std::string, std::set<std::string>> _presets;
};

#endif
