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
//   sarif: a SARIF 2.1.0 log with one run, the rules of VqmLintRules with their documentation and
//          one result per finding.
//
// The worker processes of the linter send their findings in the json form of one finding.
// Stateless.
#ifndef VQM_LINT_OUTPUT_H
#define VQM_LINT_OUTPUT_H

#include <map>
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
  // The documents' texts by the file names that findings give (for the UTF-16 columns of SARIF).
  using Texts = std::map<std::string, std::string>;

  // The SARIF 2.1.0 log of findings, as code-scanning services take it: file names as URIs
  // relative to %SRCROOT% (workingFolder, an absolute path) when they are under it, else file
  // URIs; columns in UTF-16 code units of texts (characters where a text is missing);
  // partialFingerprints that stay when unrelated lines move.
  static std::string Sarif(const std::vector<VqmLintFinding>& findings, const Texts& texts,
                           const std::string& workingFolder);

  // One finding as json, and back (a document that is no finding gives an empty rule).
  static Json ToJson(const VqmLintFinding& finding);
  static VqmLintFinding FromJson(const Json& json);
};

#endif
