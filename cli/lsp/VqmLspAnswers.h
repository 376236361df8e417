// VqmLspAnswers: the language server's answers about one document, made from its text
// (VqmLspText) and from the worker's report of how the library read it (VqmLspWorker: the
// reader's reports of every element, and the effective definitions as "vqm show --json" gives
// them). The vocabulary of the format (elements, the attributes each reads, link modes, vendor
// words) comes from the reader's element table; type, render-mode and preset names from the
// host's conversions; documentation from VqmDefinitionDocs. Nothing here decides what an
// element does: that is what the report says.
//
//   Hover       on a finding: its rule's documentation (VqmLintRules), after what else is said
//               there; on a parameter name (in Param, PresetDef, Key, Condition, ForceParamValue,
//               ...): its effective definition; on a preset name: its values; on an element name:
//               what the reader did with it and why; on an attribute name: its documentation.
//   Completion  element names, attribute names of the element, parameter names where a name is
//               expected, preset names, enumeration values in a PresetDef value, type and
//               render-mode names, vendor words, link modes, booleans.
//   Definition  from a use of a parameter or preset name to the elements that declare it.
//   Symbols     the outline: groups with their parameters, presets, sections.
//
// Stateless; the arguments are only read.
#ifndef VQM_LSP_ANSWERS_H
#define VQM_LSP_ANSWERS_H

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "VqmLintFinding.h"
#include "VqmLspText.h"

class VqmLspAnswers {
 public:
  using Json = nlohmann::ordered_json;

  struct Request {
    const VqmLspText& text;
    // The worker's report of the text ({"events", "state"}); an empty object when there is none.
    const Json& reading;
    // The linter's findings on the text (none when it was not read).
    const std::vector<VqmLintFinding>& findings;
    std::string uri;
    VqmLspText::Position position;
    // The range of "codeAction" (position is its start), "includeDeclaration" of "references",
    // "newName" of "rename", the "options" of "formatting".
    VqmLspText::Position end;
    bool includeDeclaration = true;
    std::string newName;
    Json options = Json::object();
  };

  // Thrown by an answer that refuses the request; its message is for the author.
  struct Refusal {
    std::string message;
  };

  // Each answers the protocol request of its name: the "result" of the response.
  static Json Hover(const Request& request);
  static Json Completion(const Request& request);
  static Json Definition(const Request& request);
  static Json Symbols(const Request& request);

  // The protocol range from offset start to end.
  static Json Range(const VqmLspText& text, std::size_t start, std::size_t end);
  // The range of the name of the element that a reader report (line, column) is about, and its
  // offsets.
  static Json ElementRange(const VqmLspText& text, long line, long column);
  static std::pair<std::size_t, std::size_t> ElementSpan(const VqmLspText& text, long line,
                                                         long column);

 private:
  // The hover on what the text at the position names, without the findings there.
  static Json _HoverOnText(const Request& request);
};

#endif
