// VqmLintFindingLines: findings passed from a worker process to the process that asked for them,
// one line {"finding": ...} each (VqmLintOutput::ToJson), written as they are had and read one by
// one, so that neither side holds all of them as one JSON document. The linter's workers
// ("vqm lint --worker") and the language server's ("vqm lsp --worker") send them so; the linter
// (VqmLinter) and the language server (VqmLspServer) read them. The line after the findings is
// the worker's own answer. Stateless.
#ifndef VQM_LINT_FINDING_LINES_H
#define VQM_LINT_FINDING_LINES_H

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "VqmLintFinding.h"

class VqmEditWorkerProcess;

class VqmLintFindingLines {
 public:
  using Json = nlohmann::ordered_json;

  // On the worker's side: writes finding as one line on channel; false when it cannot.
  static bool Write(int channel, const VqmLintFinding& finding);
  // Reads the lines of worker's answer: each finding in turn goes to take with its index among
  // them, the first line that is no finding into last: 0, or 1 with error when the worker is gone.
  static int Read(VqmEditWorkerProcess& worker,
                  const std::function<void(VqmLintFinding, std::size_t)>& take, Json& last,
                  std::string& error);
};

#endif
