#include "VqmLintEnumeration.h"

#include <algorithm>
#include <set>

#include "VisQualityServices.h"
#include "VqmLintText.h"
#include "ZULListValZULUnicodeString.h"

namespace {
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Trim(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\r\n") + 1 - start);
}
}  // namespace

std::vector<VqmLintEnumeration::Verdict> VqmLintEnumeration::Judge(
    const std::string& range, const std::string& name, const std::vector<std::string>& listed) {
  const std::string meant = VqmLintText::WithSeparator(range, ';', ',');
  if (!meant.empty()) {
    return {{"list-separator",
             Quoted("Range") + " " + Quoted(range) +
                 " is one value of the enumeration: its values are separated by \";\"",
             meant}};
  }
  std::vector<Verdict> verdicts;
  ZULListValZULUnicodeString values;
  VisQualityServices::ComputeListFromString(values, range, ';');
  std::set<std::string> seen;
  bool empty = false;
  // The first value with blanks at its ends, and the values without them.
  std::string blank;
  std::string trimmed;
  for (const ZULUnicodeString& piece : values) {
    const std::string value = piece.ToStdString();
    trimmed += (trimmed.empty() ? "" : ";") + Trim(value);
    if (blank.empty() && !Trim(value).empty() && Trim(value) != value) blank = value;
    if (value.empty() && !empty) {
      empty = true;
      verdicts.push_back({"enum-values",
                          Quoted("Range") + " " + Quoted(range) +
                              " has an empty value, which the enumeration accepts as a value",
                          ""});
    } else if (!value.empty() && !seen.insert(value).second) {
      verdicts.push_back({"enum-values",
                          Quoted("Range") + " lists the value " + Quoted(value) + " more than once",
                          ""});
    } else if (!value.empty() && std::count(listed.begin(), listed.end(), value) != 0) {
      verdicts.push_back({"enum-values",
                          Quoted("Range") + " adds the value " + Quoted(value) + ", which " +
                              Quoted(name) + " already has: it is offered twice",
                          ""});
    }
  }
  if (!blank.empty()) {
    verdicts.push_back({"enum-values",
                        Quoted("Range") + " gives the value " + Quoted(blank) +
                            " with blanks at its ends, which are part of it: " +
                            Quoted(Trim(blank)) + " is no value of the enumeration",
                        trimmed});
  }
  return verdicts;
}
