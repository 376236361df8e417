/*
 * Judges a Range in two stages. Where WithSeparator gives a text with ";" for ",", that is the
 * single verdict and the values are not looked at. Otherwise the range is split at ";" and one
 * pass over the values collects the verdicts in their order, while the one on blanks at the ends
 * comes last.
 */
#include "VqmLintEnumeration.h"

#include <algorithm>
#include <set>

#include "VisQualityServices.h"
#include "VqmFormat.h"
#include "VqmLintText.h"
#include "ZULListValZULUnicodeString.h"

std::vector<VqmLintEnumeration::Verdict> VqmLintEnumeration::Judge(
    const std::string& range, const std::string& name, const std::vector<std::string>& listed) {
  const std::string meant = VqmLintText::WithSeparator(range, ';', ',');
  if (!meant.empty()) {
    return {{"list-separator",
             VqmFormat::Quoted("Range") + " " + VqmFormat::Quoted(range) +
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
    trimmed += (trimmed.empty() ? "" : ";") + VqmFormat::Trimmed(value);
    // A value of blanks alone is not taken, since trimming leaves nothing to name in the message.
    if (blank.empty() && !VqmFormat::Trimmed(value).empty() && VqmFormat::Trimmed(value) != value)
      blank = value;
    // Later empty values fail all three tests, so "a;;b;b" gives one verdict for the gap and one
    // for the second b.
    if (value.empty() && !empty) {
      empty = true;
      verdicts.push_back({"enum-values",
                          VqmFormat::Quoted("Range") + " " + VqmFormat::Quoted(range) +
                              " has an empty value, which the enumeration accepts as a value",
                          ""});
    } else if (!value.empty() && !seen.insert(value).second) {
      // The test above also records the value, so one listed three times is reported twice. A
      // repeat stops here and is not compared with listed.
      verdicts.push_back({"enum-values",
                          VqmFormat::Quoted("Range") + " lists the value " +
                              VqmFormat::Quoted(value) + " more than once",
                          ""});
    } else if (!value.empty() && std::count(listed.begin(), listed.end(), value) != 0) {
      verdicts.push_back({"enum-values",
                          VqmFormat::Quoted("Range") + " adds the value " +
                              VqmFormat::Quoted(value) + ", which " + VqmFormat::Quoted(name) +
                              " already has: it is offered twice",
                          ""});
    }
  }
  // Waits for the end of the loop because the suggestion is the whole list: "a; b ;c" names " b "
  // and suggests "a;b;c".
  if (!blank.empty()) {
    verdicts.push_back(
        {"enum-values",
         VqmFormat::Quoted("Range") + " gives the value " + VqmFormat::Quoted(blank) +
             " with blanks at its ends, which are part of it: " +
             VqmFormat::Quoted(VqmFormat::Trimmed(blank)) + " is no value of the enumeration",
         trimmed});
  }
  return verdicts;
}
