// VqmRuleDocs: the documentation page of the lint rules (docs/lint-rules.md) keeps a rule list
// made from the rules' table (VqmLintRules): an overview table, then each rule with why it
// matters, its wrong example and its fix, under a heading that the SARIF rules' helpUri and the
// language server's links point at. The list stands between two marker comments; the text around
// it is written by hand. "vqm_docs rules PAGE" writes the list into the page; a test checks that
// the page holds the list of the current table. Stateless.
#ifndef VQM_RULE_DOCS_H
#define VQM_RULE_DOCS_H

#include <string>

class VqmRuleDocs {
 public:
  static const char kBegin[];
  static const char kEnd[];

  // The rule list in Markdown, between the markers.
  static std::string Render();
  // page with the text between its markers (markers included) replaced by Render(): 0; 1 with
  // error when page does not hold both markers in order.
  static int Update(std::string& page, std::string& error);
};

#endif
