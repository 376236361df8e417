// VqmLspDiagnostics: the diagnostics that the language server publishes for a document, as the
// protocol has them: a range on the element or attribute, a severity, the rule or reason as the
// code, and the message of "vqm lint". Stateless.
#ifndef VQM_LSP_DIAGNOSTICS_H
#define VQM_LSP_DIAGNOSTICS_H

#include <nlohmann/json.hpp>

#include "VqmLspText.h"

class VqmLspDiagnostics {
 public:
  using Json = nlohmann::ordered_json;

  // The diagnostics of the reader's reports in reading (VqmLspWorker): the elements left alone
  // and the XML errors as errors, the doubtful texts as warnings.
  static Json FromReading(const VqmLspText& text, const Json& reading);
};

#endif
