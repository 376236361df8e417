// Fuzz target: the reader of vqm lint's configuration file (VqmLintConfig) on any text, then, for
// a valid file, the configuration applied to a finding of every rule: what it keeps is what it
// says it reports, each with a severity of error or warning.
//
// Input: the content of a configuration file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "VqmLintConfig.h"
#include "VqmLintRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  VqmLintConfig config;
  std::string error;
  const int status = VqmLintConfig::FromText(std::string(reinterpret_cast<const char*>(data), size),
                                             config, error);
  if (status != 0) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::vector<VqmLintFinding> findings;
  std::size_t reported = 0;
  for (const VqmLintRules::Rule& rule : VqmLintRules::kRules) {
    VqmLintFinding finding;
    finding.rule = std::string(rule.name);
    finding.severity = std::string(rule.severity);
    findings.push_back(finding);
    if (config.Reports(finding.rule)) ++reported;
  }
  config.Apply(findings);
  if (findings.size() != reported) std::abort();
  for (const VqmLintFinding& finding : findings) {
    if (!config.Reports(finding.rule)) std::abort();
    if (finding.severity != "error" && finding.severity != "warning") std::abort();
  }
  return 0;
}
