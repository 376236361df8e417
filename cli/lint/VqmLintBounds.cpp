/*
 * Finds the bounds of a numeric range text that read otherwise than they are written. Judge rules
 * out the types without bounds, lets Bounds cut the text at its dash, reads each piece again with
 * Read, and gives a bound at most one verdict, by the first test that applies. Nothing is kept
 * between calls, but the outcome depends on the process locale through its decimal separator.
 */
#include "VqmLintBounds.h"

#include <cstdlib>

#include "VisQualityElementTable.h"
#include "VqmFormat.h"
#include "ZULEnvironment.h"

namespace {

// How the parameter list reads bound: its value, whether it read all of it, and whether it read
// a number at all.
struct Reading {
  double value = 0;
  bool whole = false;
  bool number = false;
};

Reading Read(std::string bound, bool integer) {
  const std::string separator = ZULSysGetLocalDecimalChar().ToStdString();
  // The search goes on behind the inserted separator; where that is "." itself, the loop would
  // otherwise find it again without end.
  for (std::size_t at = bound.find('.'); at != std::string::npos;
       at = bound.find('.', at + separator.size())) {
    bound.replace(at, 1, separator);
  }
  const char* begin = bound.c_str();
  char* end = nullptr;
  Reading reading;
  // The conversion stops at the first character that does not fit: "10.5" as an integer gives 10
  // with ".5" left, so number is true and whole is false.
  reading.value =
      integer ? static_cast<double>(std::strtoll(begin, &end, 10)) : std::strtod(begin, &end);
  reading.number = end != begin;
  reading.whole = reading.number && *end == '\0';
  return reading;
}

// The pieces of text that the list reads as its two bounds, as it splits them; none when it
// gives no two bounds.
std::vector<std::string> Bounds(const std::string& text) {
  const std::size_t first = text.find('-');
  if (first == std::string::npos || first == 0 || first + 1 == text.size()) return {};
  std::size_t second = text.find('-', first + 1);
  // A second dash is accepted only as the last character: "0-10-20" gives no bounds, "1-2-" gives
  // "1" and "2", and "1--" gives "1" and an empty text, which Judge skips.
  if (second != std::string::npos && second + 1 != text.size()) return {};
  if (second == std::string::npos) second = text.size();
  return {text.substr(0, first), text.substr(first + 1, second - first - 1)};
}
}  // namespace

std::vector<VqmLintBounds::Verdict> VqmLintBounds::Judge(VisQuality::ParamType type,
                                                         const std::string& text) {
  if (!VisQualityElementTable::HasBounds(type)) return {};
  const bool integer = type == VisQuality::ParamTypeInt || type == VisQuality::ParamTypeIntSlider;
  std::vector<Verdict> verdicts;
  for (const std::string& bound : Bounds(text)) {
    if (bound.empty()) continue;
    const Reading reading = Read(bound, integer);
    // Formatted only for a verdict that quotes it: most bounds have none.
    const auto readsAs = [&reading] { return VqmFormat::Number(reading.value); };
    if (bound.find(',') != std::string::npos) {
      std::string meant = bound;
      for (char& c : meant) c = c == ',' ? '.' : c;
      // "0,5" tried again as "0.5" reads whole for a real type and is suggested; for a
      // whole-number type the reading stops at the ".", so nothing is suggested.
      const Reading again = Read(meant, integer);
      verdicts.push_back({bound,
                          "the bound " + VqmFormat::Quoted(bound) +
                              " is written with \",\", which only a locale with a decimal comma "
                              "reads as one; here it reads as " +
                              readsAs() + " (decimals are written with \".\")",
                          again.whole ? meant : ""});
    } else if (integer && !reading.whole && Read(bound, false).whole) {
      verdicts.push_back({bound,
                          "the bound " + VqmFormat::Quoted(bound) + " reads as " + readsAs() +
                              ": the bounds of the type " +
                              VqmFormat::Quoted(VisQuality::Convert(type).ToStdString()) +
                              " are whole numbers",
                          ""});
    } else if (!reading.number) {
      verdicts.push_back(
          {bound, "the bound " + VqmFormat::Quoted(bound) + " is no number; it reads as 0", ""});
    }
  }
  return verdicts;
}
