/*
 * Carries findings between processes as JSON objects with the key "finding", whose absence ends
 * the reading.
 */
#include "VqmLintFindingLines.h"

#include <utility>

#include "VqmEditWorkerProcess.h"
#include "VqmLintOutput.h"

bool VqmLintFindingLines::Write(int channel, const VqmLintFinding& finding) {
  return VqmEditWorkerProcess::WriteLine(channel, {{"finding", VqmLintOutput::ToJson(finding)}});
}

int VqmLintFindingLines::Read(VqmEditWorkerProcess& worker,
                              const std::function<void(VqmLintFinding, std::size_t)>& take,
                              Json& last, std::string& error) {
  for (std::size_t count = 0;; ++count) {
    if (worker.Receive(last, error) != 0) return 1;
    // A line that is no object ends the findings as well, and stays in last for the caller.
    const auto finding = last.is_object() ? last.find("finding") : last.end();
    if (finding == last.end()) return 0;
    take(VqmLintOutput::FromJson(*finding), count);
  }
}
