#include "VqmLintEnumeration.h"

#include <algorithm>
#include <set>

#include "VisQualityServices.h"
#include "VqmLintText.h"
#include "ZULListValZULUnicodeString.h"

namespace {
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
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
  for (const ZULUnicodeString& piece : values) {
    const std::string value = piece.ToStdString();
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
  return verdicts;
}
