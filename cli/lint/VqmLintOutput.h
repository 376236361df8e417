// VqmLintOutput: the findings of "vqm lint" as the user reads them or a tool consumes them.
//
//   gnu:   "file:line:column: severity: message (hint) [situations only] [rule]", then one
//          "file:line:column: note: message" line per note, as compilers write them; severity
//          and location in colour when asked for.
//   json:  {"findings": [{"file", "line", "column", "endColumn", "severity", "rule", "message",
//          "hint", "notes": [{"file", "line", "column", "message"}], "situations": [...]}],
//          "errors", "warnings", "situations"}: "situations" of a finding lists the situations
//          that make it, [] when every situation read does; the top-level "situations" counts
//          the situations read.
//   sarif: a SARIF 2.1.0 log with one run, the rules of VqmLintRules and one result per finding.
//
// The worker processes of the linter send their findings in the json form of one finding.
// Stateless.
#ifndef VQM_LINT_OUTPUT_H
#define VQM_LINT_OUTPUT_H

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VqmLintFinding.h"

class VqmLintOutput {
 public:
  using Json = nlohmann::ordered_json;

  // The GNU lines of findings; colour adds the terminal's escape sequences.
  static std::string Gnu(const std::vector<VqmLintFinding>& findings, bool colour);
  // The json document of findings read in situations situations.
  static std::string JsonDocument(const std::vector<VqmLintFinding>& findings,
                                  std::size_t situations);
  // The SARIF 2.1.0 log of findings.
  static std::string Sarif(const std::vector<VqmLintFinding>& findings);

  // One finding as json, and back (a document that is no finding gives an empty rule).
  static Json ToJson(const VqmLintFinding& finding);
  static VqmLintFinding FromJson(const Json& json);
};

#endif
