// VqmLintNesting: the sections that a document nests inside a section of the same kind, which
// the library's reader does not nest, as one reading of lint's reading pass (VqmLintSituation)
// shows them. From the reader's reports and the tools being read it finds the elements that an
// inner end tag took out of the section around them:
//
// - read although they stand inside a section that the reading skips, because the skip ended
//   at the end tag of an inner element of the section's name;
// - a Param that the parameter list puts in no group (or another one) although it stands inside
//   a ParamGroup, because the end tag of a ParamGroup inside that one ended the group;
// - a PresetDef or ForceParamValue that the reader gives the base definitions (or another
//   override) although it stands inside an AppOverride, because the end tag of an AppOverride
//   inside that one ended the override.
//
// One verdict per inner element: at the first element it took out, with a note at the inner
// element, one at the section around it and the number of the others. One per reading; not
// thread-safe.
#ifndef VQM_LINT_NESTING_H
#define VQM_LINT_NESTING_H

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "VisQualityParamList.h"
#include "VisQualityParserObserver.h"

class VqmLintNesting {
 public:
  struct Note {
    long line = 0;
    long column = 0;
    std::string message;
  };
  // What the reading did with the element at line:column, whose start tag is the report event.
  struct Verdict {
    VisQualityParserObserver::Event event;
    std::string message;
    std::vector<Note> notes;
  };

  // Takes a report of the reading in document order; params is the parameter list being read.
  void Take(const VisQualityParserObserver::Event& event, const VisQualityParamList& params);
  // The verdicts of the whole reading.
  std::vector<Verdict> Finish();

 private:
  enum EKind { KindSkip, KindGroup, KindOverride };
  struct Open {
    int depth = 0;
    std::string element;
    long line = 0;
    long column = 0;
    bool applied = false;
    // Whether the reader skips what it holds (it reported an element inside it as skipped with
    // it), and its Name when it has one.
    bool skipping = false;
    bool named = false;
    std::string name;
    // The last element of its name that started inside it.
    long innerLine = 0;
    long innerColumn = 0;
  };

  // The innermost open element named element that the reading applied and that has a Name.
  const Open* _Innermost(std::string_view element) const;
  // Adds to the verdict of the cause that open's inner element is, at event.
  void _Took(EKind kind, const Open& open, const VisQualityParserObserver::Event& event,
             const std::string& what);

  std::vector<Open> _open;
  std::unordered_set<std::string> _declared;
  std::map<std::tuple<int, long, long>, std::size_t> _causes;
  std::vector<Verdict> _verdicts;
  std::vector<std::size_t> _counts;
};

#endif
