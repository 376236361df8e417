// VqmLspReferences: the language server's answers about one parameter or preset name across a
// document, from its mentions (VqmLspNames):
//
//   References         every place that names it, in the document's render mode and, for a
//                      preset, the same application override.
//   DocumentHighlight  the same places, the declarations marked as written.
//   PrepareRename      the range of the name under the cursor and the name; null elsewhere.
//   Rename             every mention of the name in the whole file, in every render mode and
//                      override, so that the file reads as before with the name changed; refused
//                      (VqmLspAnswers::Refusal) when the new name is no valid name or is taken.
//
// Stateless; the arguments are only read.
#ifndef VQM_LSP_REFERENCES_H
#define VQM_LSP_REFERENCES_H

#include "VqmLspAnswers.h"

class VqmLspReferences {
 public:
  using Json = VqmLspAnswers::Json;
  using Request = VqmLspAnswers::Request;

  static Json References(const Request& request);
  static Json DocumentHighlight(const Request& request);
  static Json PrepareRename(const Request& request);
  // The new name is request.newName.
  static Json Rename(const Request& request);
};

#endif
