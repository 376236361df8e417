// VqmLintFinding: one finding of "vqm lint" (VqmLinter): where it is, how bad, which rule made
// it, what the library does with the text, and the related places (GNU "note:" lines).
//
// Made by the passes of the linter (VqmLintText, VqmLintSituation), merged by VqmLinter and
// written by VqmLintOutput. A plain value type; the texts that many findings repeat (file, rule,
// severity, hint, suggestion, situations) are shared between copies (VqmLintString), and the
// merge (VqmLintMerge) keeps one of each.
#ifndef VQM_LINT_FINDING_H
#define VQM_LINT_FINDING_H

#include <optional>
#include <string>
#include <vector>

#include "VqmLintString.h"

struct VqmLintFinding {
  struct Note {
    VqmLintString file;
    long line = 0;
    long column = 0;
    std::string message;
  };

  // The text to write instead of a text of the start tag, for an editor to apply: made with
  // its target, given its range when the linter places the finding (VqmLinter).
  struct Suggestion {
    enum ETarget { TargetElementName, TargetAttributeName, TargetValue, TargetPiece };
    VqmLintString text;
    ETarget target = TargetValue;
    // The text replaced, from line:column to just before endLine:endColumn (as the finding's
    // own range counts); 0 while not placed.
    long line = 0;
    long column = 0;
    long endLine = 0;
    long endColumn = 0;
  };

  // The document as the user names it; line and column count from 1, 0 for the whole file.
  VqmLintString file;
  long line = 0;
  long column = 0;
  // The end of the text the finding is about, just after it: the element's name, the attribute
  // (its name to its closing quote), or the piece of its value; 0 when not known. endLine is
  // line but for an attribute written over several lines.
  long endLine = 0;
  long endColumn = 0;
  // What in the element's start tag the finding is about: "" for the element's name, else the
  // attribute of this name, and with piece the first text equal to piece (case ignored) in its
  // value. line and column stay those of the start tag until the linter places the finding.
  std::string attribute;
  VqmLintString piece;
  std::optional<Suggestion> suggestion;

  // Suggests text in place of the target (nothing for ""), with the hint that says so.
  void Suggest(const std::string& text, Suggestion::ETarget target) {
    if (text.empty()) return;
    suggestion = Suggestion{text, target, 0, 0, 0, 0};
    hint = "did you mean \"" + text + "\"?";
  }
  // "error" or "warning", as the rule gives it (VqmLintRules).
  VqmLintString severity;
  VqmLintString rule;
  std::string message;
  // What to write instead ("did you mean \"Param\"?"), or "".
  VqmLintString hint;
  std::vector<Note> notes;
  // The situations in which the reading makes it ("vr", "static, GPUVendors intel"); empty when
  // every situation read makes it.
  std::vector<VqmLintString> situations;
};

#endif
