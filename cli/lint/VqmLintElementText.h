// VqmLintElementText: the "element-text" verdicts of "vqm lint" (its text pass, VqmLintText) on
// text written inside an element of the format or the document element: character data or a
// CDATA section that is not blank. The reader reads start tags and their attributes only, so a
// value written as the element's text ("<ForceParamValue Name="Fog">false</ForceParamValue>")
// does nothing. Text inside an element that is no element of the format is left alone (such an
// element is an unknown-element finding of its own, or a reviewed wrapper of notes). One verdict
// per element, at the first text that is not blank. Follows one scan; not thread-safe.
#ifndef VQM_LINT_ELEMENT_TEXT_H
#define VQM_LINT_ELEMENT_TEXT_H

#include <functional>
#include <optional>
#include <string>
#include <vector>

class VqmLintElementText {
 public:
  static constexpr const char* kRule = "element-text";

  // A text found: where it starts (line and column from 1) and ends on its first line, and what
  // is wrong, following the label of the element that holds it.
  struct Verdict {
    long line = 0;
    long column = 0;
    long endColumn = 0;
    std::string message;
  };

  // An element opens, whose text would be judged or not (an element of the format or the
  // document element).
  void Open(bool judged);
  void Close();
  // A piece of character data (Expat may hand one text over in several pieces) that starts at
  // line:column, inside a CDATA section or not, in the innermost open element, whose label
  // gives it ("ForceParamValue Name=\"Fog\"", made only when asked): a verdict when that
  // element is judged, holds no verdict yet and text is not blank.
  std::optional<Verdict> Take(const std::string& text, long line, long column, bool cdata,
                              const std::function<std::string()>& label);

 private:
  struct Element {
    bool judged;
    bool found;
  };
  std::vector<Element> _open;
};

#endif
