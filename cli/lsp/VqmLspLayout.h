// VqmLspLayout: the language server's answers about the layout of a document's text:
//
//   FoldingRange  each element whose content spans lines (sections, groups, the document
//                 element) and each comment over several lines.
//   Formatting    indentation by nesting: only the blanks between two pieces of markup (tags,
//                 comments, processing instructions) on a run that holds a line break change,
//                 to the line breaks as they are followed by the indentation of the depth. Every
//                 byte inside a tag, a comment or a CDATA section, every text that is not blank
//                 and the line breaks stay, so the library reads the file as before.
//
// Stateless; the arguments are only read.
#ifndef VQM_LSP_LAYOUT_H
#define VQM_LSP_LAYOUT_H

#include "VqmLspAnswers.h"

class VqmLspLayout {
 public:
  using Json = VqmLspAnswers::Json;

  static Json FoldingRange(const VqmLspAnswers::Request& request);
  // The options are the protocol's "tabSize" (2 when not given) and "insertSpaces" (true).
  static Json Formatting(const VqmLspAnswers::Request& request);
};

#endif
