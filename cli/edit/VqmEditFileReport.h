// VqmEditFileReport: what the "vqm edit" page offers to choose from and warns about, gathered
// while the tools read their definition file: the application overrides that the file names,
// the features, algorithms and environment variables that its conditions test (in sections that
// apply and in skipped ones alike), the XML errors and the lint findings of the reading, and the
// elements that disable or hide each parameter (with the GPUGroup section they stand in).
//
// The worker installs one as the definition reader's observer around the tools' initialisation
// (Collect). One reading at a time, on the reading thread.
#ifndef VQM_EDIT_FILE_REPORT_H
#define VQM_EDIT_FILE_REPORT_H

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "VisQualityParserObserver.h"

class VqmEditFileReport : public VisQualityParserObserver {
 public:
  using Json = nlohmann::ordered_json;

  // Runs read with this report installed as the reader's observer, then uninstalls it.
  void Collect(const std::function<void()>& read);
  void Notify(const Event& event) override;

  // {"applications": [...], "features": [...], "algos": [...], "envVars": [...],
  //  "xmlErrors": [{"line", "column", "message"}], "lint": [{"line", "column", "severity",
  //  "message"}], "lintOmitted": N, "marks": {PARAM: {"disabledBy"|"hiddenBy": {"element",
  //  "line", "renderMode", "section": {"element", "line"}}}}}, names sorted.
  Json ToJson() const;

 private:
  // Adds the names of a ";"-separated list of features or algorithms, "!" removed, to names.
  static void _AddSupportNames(const std::string& text, std::set<std::string>& names);
  // Adds the variable that an "EnvVar" test names.
  void _AddEnvVar(const std::string& text);
  // Notes the element that disables or hides a parameter, and the GPUGroup sections around it.
  void _NoteMark(const Event& event);

  std::set<std::string> _applications;
  std::set<std::string> _features;
  std::set<std::string> _algos;
  std::set<std::string> _envVars;
  Json _xmlErrors = Json::array();
  Json _lint = Json::array();
  std::size_t _lintOmitted = 0;
  Json _marks = Json::object();
  // The GPUGroup sections being read, innermost last, with their depths.
  std::vector<std::pair<int, Json>> _sections;
};

#endif
