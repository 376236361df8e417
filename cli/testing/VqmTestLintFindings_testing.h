// A test helper for the rules of "vqm lint": the findings of some rules on a document given as
// text, each as one short line that a table of cases can list, test-only.
#ifndef VQM_TEST_LINT_FINDINGS_TESTING_H
#define VQM_TEST_LINT_FINDINGS_TESTING_H

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VqmTestProcess_testing.h"

// The findings of the rules named in rules that "vqm lint" makes on text (read as a file of the
// static, dynamic and virtual-reality render modes, in every situation it distinguishes), in
// their order: "rule line:column-endColumn [situation]... -> suggestion", without the situations
// when every situation makes the finding and without the arrow when it suggests nothing.
inline std::vector<std::string> LintFindings(const std::string& text,
                                             const std::set<std::string>& rules) {
  const VqmTestProcess::Result run = VqmTestProcess::RunWithInput(
      {"lint", "-", "--name", "VisQualityPresetDefinition.xml", "--format", "json"}, text);
  const auto document = nlohmann::ordered_json::parse(run.out, nullptr, false);
  if (!document.is_object()) return {"no JSON document: " + run.err};
  std::vector<std::string> found;
  for (const auto& finding : document["findings"]) {
    const std::string rule = finding.value("rule", "");
    if (!rules.count(rule)) continue;
    std::string line = rule + " " + std::to_string(finding.value("line", 0)) + ":" +
                       std::to_string(finding.value("column", 0)) + "-" +
                       std::to_string(finding.value("endColumn", 0));
    for (const auto& situation : finding["situations"]) {
      line += " [" + situation.get<std::string>() + "]";
    }
    if (finding.contains("suggestion")) line += " -> " + finding["suggestion"].value("text", "");
    found.push_back(line);
  }
  return found;
}

#endif
