// VqmLspDiagnostics: the diagnostics that the language server publishes for a document, as the
// protocol has them, from the findings of the linter ("vqm lint"): a range on the element or
// attribute the finding is about, its severity, its rule as the code, its message with its hint
// and the situations that make it, and its notes as related information; or that the document
// could not be read at all. Stateless.
#ifndef VQM_LSP_DIAGNOSTICS_H
#define VQM_LSP_DIAGNOSTICS_H

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VqmLintFinding.h"
#include "VqmLspText.h"

class VqmLspDiagnostics {
 public:
  using Json = nlohmann::ordered_json;

  // Appends to out the diagnostics of findings (as the worker sends them, VqmLspWorker) on the
  // document at uri, as the protocol's JSON array (serialized as the server writes its messages);
  // for a reading that failed (reading is {"failure": why}), one error on the first line that says
  // why. Each diagnostic is made and written in turn, into pieces of about a megabyte that out's
  // last piece starts, so that many findings are neither held twice over nor copied as one text
  // grows.
  static void AppendFromFindings(const VqmLspText& text, const Json& reading,
                                 const std::vector<VqmLintFinding>& findings,
                                 const std::string& uri, std::vector<std::string>& out);
  // A message as the server writes it: compact, invalid UTF-8 replaced.
  static std::string Serialized(const Json& message);
  // The diagnostic of one finding, with the address of its rule's documentation as
  // codeDescription.
  static Json FromFinding(const VqmLspText& text, const VqmLintFinding& finding,
                          const std::string& uri);
  // The protocol range of a finding.
  static Json RangeOfFinding(const VqmLspText& text, const VqmLintFinding& finding);
  // The documentation (Markdown) of the rules of the findings whose range holds position, each
  // once; "" for none. Their range is set in range.
  static std::string RulesAt(const VqmLspText& text, const std::vector<VqmLintFinding>& findings,
                             const VqmLspText::Position& position, Json& range);

 private:
  // Appends the diagnostic of finding, serialized as Serialized writes FromFinding's, to out; the
  // document's uri as a JSON string.
  static void _Write(const VqmLspText& text, const VqmLintFinding& finding,
                     const std::string& quotedUri, std::string& out);
};

#endif
