// VqmLspCodeActions: the code actions that the language server offers on the linter's findings
// (VqmLspDiagnostics) in a range of a document:
//
//   - a quick fix, marked preferred, for each finding that suggests what to write instead: the
//     finding's "suggestion" (its text and the range it replaces);
//   - "Silence RULE for this element" for each finding on an element but XML that is not well
//     formed: the suppression comment of the linter (<!-- vqm-lint: disable=RULE -->) on its own
//     line before the element, with the element's indentation.
//
// Stateless; the arguments are only read.
#ifndef VQM_LSP_CODE_ACTIONS_H
#define VQM_LSP_CODE_ACTIONS_H

#include "VqmLspAnswers.h"

class VqmLspCodeActions {
 public:
  using Json = VqmLspAnswers::Json;

  // The actions for the findings whose range meets the request's, from position to end.
  static Json CodeActions(const VqmLspAnswers::Request& request);
};

#endif
