// VqmLintCommented: the "commented-element" verdicts of "vqm lint" (its text pass, VqmLintText):
// a Param written inside a comment (an element commented out, or a comment left open over the
// elements after it) whose name no Param outside comments declares, while an element of the
// document names it. The reader does not read comments, so that element acts on no parameter;
// its own finding (undefined-param, undeclared-name) says so where it stands, this one where the
// declaration went. Follows one scan; not thread-safe.
#ifndef VQM_LINT_COMMENTED_H
#define VQM_LINT_COMMENTED_H

#include <map>
#include <set>
#include <string>
#include <vector>

class VqmLintCommented {
 public:
  static constexpr const char* kRule = "commented-element";

  struct Place {
    long line = 0;
    long column = 0;
  };
  // An element that names a parameter: its name and place.
  struct Naming {
    std::string element;
    Place at;
  };
  // A Param in a comment, and the first element that names it.
  struct Verdict {
    std::string name;
    Place at;
    Naming named;
  };

  // A comment whose text starts at line:column (just after "<!--").
  void TakeComment(const std::string& text, const Place& start);
  // A Param outside comments declares name.
  void TakeDeclared(const std::string& name);
  // An element names the parameter name.
  void TakeNamed(const std::string& name, const Naming& by);
  // The verdicts of the whole document, in document order.
  std::vector<Verdict> Finish() const;

 private:
  // The Params of comments by name, at their first place.
  std::map<std::string, Place> _commented;
  std::set<std::string> _declared;
  // The first element naming each name, kept for the names of comments only at the end.
  std::map<std::string, Naming> _named;
};

#endif
