// VqmLintOverrideNames: the "override-name" verdicts of "vqm lint" (its text pass, VqmLintText)
// on application overrides whose names differ only by case ("Review" and "review"). The tools
// keep an override's presets and forced values under its name as written and a host asks for
// one name, so the two spellings make two overrides, each holding only part of what was meant.
// Each AppOverride written with another spelling than the first is found, with the first
// spelling suggested and a note where it is first used; so is a name that lists several
// applications ("Review,Kiosk"), which is one override that a host asking for either does not
// get. Names with blanks at their ends are
// blank-name's. Follows one scan; not thread-safe.
#ifndef VQM_LINT_OVERRIDE_NAMES_H
#define VQM_LINT_OVERRIDE_NAMES_H

#include <map>
#include <string>
#include <vector>

class VqmLintOverrideNames {
 public:
  static constexpr const char* kRule = "override-name";

  // A place of the document (line and column of a start tag, from 1).
  struct Place {
    long line = 0;
    long column = 0;
  };
  // An AppOverride whose Name differs from the first spelling only by case: where it stands,
  // its name, the first spelling and where that is first used.
  struct Verdict {
    Place at;
    std::string name;
    // What is wrong (following "AppOverride Name="NAME": ").
    std::string message;
    // The first spelling (suggested) and where it is first used; "" and line 0 for a list.
    std::string first;
    Place firstAt;
  };

  // The Name of an AppOverride at a place, in document order.
  void Take(const std::string& name, const Place& at);
  // The verdicts on every override taken, in document order.
  std::vector<Verdict> Finish() const;

 private:
  struct Use {
    std::string name;
    Place at;
  };
  // The uses of each name, by the name in lower case.
  std::map<std::string, std::vector<Use>> _uses;
};

#endif
