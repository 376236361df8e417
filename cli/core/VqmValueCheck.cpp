/*
 * Judges a value in two stages. Judge puts the text in a data object of its own and runs the
 * tools' value check on it; when the check changes the text, the verdict tells what it became.
 * Only a text that the check keeps, for a parameter of a numeric type, goes on to JudgeNumber,
 * which looks for blanks at the ends, then for text that does not read to its end, then for a
 * value out of range. The first finding decides the verdict.
 */
#include "VqmValueCheck.h"

#include <clocale>
#include <cstdlib>
#include <vector>

#include "VisQualityData.h"
#include "VisQualityToolsImpl.h"
#include "VqmFormat.h"
#include "VqmSuggestions.h"
#include "ZULEnvironment.h"
#include "ZULListValZULUnicodeString.h"

namespace {
// How the process reads text as a number, the C way: its value (0 when nothing reads) and
// whether the whole text was read.
struct Reading {
  double value = 0.0;
  bool whole = false;
};

Reading ReadNumber(const std::string& text, bool integer) {
  Reading reading;
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value =
      integer ? static_cast<double>(std::strtoll(begin, &end, 10)) : std::strtod(begin, &end);
  // The C functions leave end at begin when no number starts the text, so "px" and "" give the
  // value 0 and are not whole.
  if (end == begin) return reading;
  reading.value = value;
  // For "8px" end stops at the "p": the value is 8, but the text is not whole.
  reading.whole = *end == '\0';
  return reading;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Lower(const std::string& text) {
  ZULUnicodeString lower(text);
  lower.ToLower();
  return lower.ToStdString();
}

std::string Replaced(std::string text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
  return text;
}

// The judgement of a number text that the value check kept as it is, for a parameter of the
// range min-max.
VqmValueCheck::Verdict JudgeNumber(const std::string& given, bool integer, double min, double max) {
  VqmValueCheck::Verdict verdict;
  const Reading reading = ReadNumber(given, integer);
  const std::size_t start = given.find_first_not_of(" \t\r\n");
  const std::string trimmed =
      start == std::string::npos
          ? ""
          : given.substr(start, given.find_last_not_of(" \t\r\n") + 1 - start);
  // This comes before the test of whole because the C functions skip blanks in front but not
  // behind: " 5" reads whole and "5 " does not, yet both get this verdict. Blanks around something
  // that is no number fall through to the cases below.
  if (!trimmed.empty() && trimmed != given && ReadNumber(trimmed, integer).whole) {
    verdict.problem = "has blanks at its ends, which the value keeps (a comparison with " +
                      Quoted(trimmed) + " does not hold for it)";
    verdict.outcome =
        "the value check reads it as " + VqmFormat::Number(reading.value) + " and keeps it";
    verdict.suggestion = trimmed;
    return verdict;
  }
  if (!reading.whole) {
    const std::string readsAs = VqmFormat::Number(reading.value);
    verdict.outcome = "the value check reads it as " + readsAs + " and keeps it";
    const std::string separator = ZULSysGetLocalDecimalChar().ToStdString();
    // Only the first byte of the separator is used, with "." when there is none.
    const char local = separator.empty() ? '.' : separator[0];
    const char other = local == '.' ? ',' : '.';
    const std::string written = Replaced(given, other, local);
    // With "." as the local separator, "2,5" reads as 2 and stops at the comma, while "2.5" reads
    // whole and becomes the suggestion. "2,5px" still does not read whole after the exchange and
    // goes on below.
    if (written != given && ReadNumber(written, integer).whole) {
      const char* locale = std::setlocale(LC_NUMERIC, nullptr);
      verdict.problem = "is written with \"" + std::string(1, other) +
                        "\" where the decimal separator of the locale " +
                        Quoted(locale ? locale : "C") + " is \"" + std::string(1, local) + "\" (" +
                        Quoted(written) + ")";
      verdict.suggestion = written;
      return verdict;
    }
    // An integer parameter given "2.5", where "." is the separator, reads whole as a real number,
    // so it is called not whole and gets no suggestion.
    verdict.problem =
        integer && ReadNumber(given, false).whole ? "is not a whole number" : "is not a number";
    // "8px": the number that it starts with is probably meant.
    if (verdict.problem == "is not a number" && reading.value != 0.0) verdict.suggestion = readsAs;
    return verdict;
  }
  // The limits themselves are in range. Unlike the cases above, this one sets no suggestion.
  if (reading.value < min || reading.value > max) {
    verdict.problem =
        "is outside the range " + VqmFormat::Number(min) + "-" + VqmFormat::Number(max);
    verdict.outcome = "the value check keeps it";
  }
  return verdict;
}
}  // namespace

VqmValueCheck::Verdict VqmValueCheck::Judge(VisQualityToolsImpl& tools, const std::string& name,
                                            const std::string& text) {
  const VisQualityParamList& list = tools.GetParamList();
  const ZULUnicodeString key(name);
  const VisQuality::ParamType type = list.GetType(key);
  VisQualityData data;
  data.SetValue(key, text);
  Verdict verdict;
  // A true result means that the check has replaced the value inside data, which is why it is read
  // back from there; text still holds what the author wrote.
  if (tools.CheckParamValue(data, key)) {
    ZULUnicodeString corrected;
    data.GetValue(key, corrected);
    verdict.becomes = corrected.ToStdString();
    verdict.problem = "is not a value of its parameter";
    verdict.outcome = "the value check makes it " + Quoted(verdict.becomes);
    if (type == VisQuality::ParamTypeEnum) {
      std::vector<std::string> values;
      for (const ZULUnicodeString& value : list.GetEnumValues(key)) {
        values.push_back(value.ToStdString());
      }
      verdict.suggestion = VqmSuggestions::Closest(text, values);
      // The closest value may differ by more than case, so both are compared in lower case before
      // the problem is worded more precisely.
      if (!verdict.suggestion.empty() && Lower(verdict.suggestion) == Lower(text)) {
        verdict.problem = "differs from the enumeration value " + Quoted(verdict.suggestion) +
                          " only by case, which the value check compares";
      }
    }
    return verdict;
  }
  const bool integer = type == VisQuality::ParamTypeInt || type == VisQuality::ParamTypeIntSlider;
  const bool real = type == VisQuality::ParamTypeReal || type == VisQuality::ParamTypeRealSlider ||
                    type == VisQuality::ParamTypePercent;
  // A kept text of another type is taken as written: the verdict returned has all its texts empty.
  if (!integer && !real) return verdict;
  double min = 0.0, max = 0.0;
  list.GetRange(key, min, max);
  return JudgeNumber(text, integer, min, max);
}
