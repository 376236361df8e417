/*
 * Examines the comparisons in a rule's "Condition" in two independent ways. Conflict looks only at
 * the text and finds the first comparison that contradicts an earlier one on the same parameter.
 * Judge looks up the parameter's type and gives each comparison one of three outcomes: skipped,
 * reported as a verdict, or added to taken as a value that a record may hold. Both get their
 * comparisons from ComparisonsOf and name them in the form that Written gives.
 */
#include "VqmLintConditionValues.h"

#include <map>

#include "VisQualityParamConditionList.h"
#include "VisQualityToolsImpl.h"
#include "VqmFormat.h"
#include "VqmValueCheck.h"

namespace {
using Comparison = VisQualityParamConditionList::Condition;

bool Equal(const Comparison& comparison) {
  return comparison.op == VisQualityParamConditionList::Equal;
}

std::string Written(const std::string& param, bool equal, const std::string& value) {
  return param + (equal ? "=" : "!=") + value;
}

// Whether the value of comparison is one the value check judges: not empty (a record without
// the value compares as ""), not after a second "=" and without blanks at the ends of its name
// or value (the condition's syntax).
bool Judged(const std::string& param, const std::string& value) {
  const char* const kBlanks = " \t\r\n";
  // Emptiness is tested first because front() and back() are undefined on an empty string.
  auto blankAtEnds = [kBlanks](const std::string& text) {
    return !text.empty() && (std::string(kBlanks).find(text.front()) != std::string::npos ||
                             std::string(kBlanks).find(text.back()) != std::string::npos);
  };
  return !value.empty() && value.front() != '=' && !blankAtEnds(param) && !blankAtEnds(value);
}

// The decimal separator that value is written with ("." or ","), when param has real bounds and
// value is a number with a separator; "" otherwise.
std::string DecimalSeparator(VisQualityToolsImpl& tools, const std::string& param,
                             const std::string& value) {
  switch (tools.GetParamList().GetType(param)) {
    case VisQuality::ParamTypeReal:
    case VisQuality::ParamTypeRealSlider:
    case VisQuality::ParamTypePercent:
      break;
    default:
      return "";
  }
  // Only digits with exactly one separator count: "0.5" gives "." and "1,5" gives ",", while
  // "1.000,5", "-0.5" and a lone "." give "" and go on to the later checks.
  const std::size_t at = value.find_first_of(".,");
  if (at == std::string::npos || value.find_first_of(".,", at + 1) != std::string::npos ||
      value.find_first_not_of("0123456789.,") != std::string::npos || value.size() == 1) {
    return "";
  }
  return value.substr(at, 1);
}

// The boolean word that value writes in other capitals ("False"), when param is a boolean; ""
// otherwise.
std::string BooleanInCapitals(VisQualityToolsImpl& tools, const std::string& param,
                              const std::string& value) {
  if (tools.GetParamList().GetType(param) != VisQuality::ParamTypeBool) return "";
  ZULUnicodeString lower(value);
  lower.ToLower();
  const std::string word = lower.ToStdString();
  // "False" gives "false"; "false" equals its own lower-case word and gives "".
  return (word == "true" || word == "false") && word != value ? word : "";
}

std::vector<Comparison> ComparisonsOf(const std::string& condition) {
  VisQualityParamConditionList list;
  list.AddConditions(condition, VisQualityUI::ModifierDisable);
  return std::vector<Comparison>(list[0].conditions.begin(), list[0].conditions.end());
}
}  // namespace

// Walks the comparisons in order, keeping for each parameter the value it must equal and the
// values it must not, and returns at the first contradiction, so there is at most one verdict.
// Values are compared exactly: requiring both "True" and "true" of one parameter is a
// contradiction.
std::vector<VqmLintConditionValues::Verdict> VqmLintConditionValues::Conflict(
    const std::string& condition) {
  const std::vector<Comparison> comparisons = ComparisonsOf(condition);
  std::map<std::string, std::string> required;
  std::map<std::string, std::vector<std::string>> refused;
  for (const Comparison& comparison : comparisons) {
    const std::string param = comparison.param.ToStdString();
    const std::string value = comparison.value.ToStdString();
    const auto wanted = required.find(param);
    std::string clash;
    if (Equal(comparison)) {
      if (wanted != required.end() && wanted->second != value)
        clash = VqmFormat::Quoted(wanted->second);
      // A clash found here replaces the one above: after Haze=1 and Haze!=2, Haze=2 is reported
      // against not "2" rather than against "1".
      for (const std::string& not_ : refused[param]) {
        if (not_ == value) clash = "not " + VqmFormat::Quoted(value);
      }
      // If param already has a value, it is either this same one or clash is set and the method
      // returns below, so emplace loses nothing.
      required.emplace(param, value);
    } else {
      // Two refusals never clash, and refusing a value other than the required one is merely
      // redundant.
      if (wanted != required.end() && wanted->second == value) clash = VqmFormat::Quoted(value);
      refused[param].push_back(value);
    }
    if (clash.empty()) continue;
    return {{Written(param, Equal(comparison), value),
             "\"Condition\" asks " + VqmFormat::Quoted(param) + " to be " + clash + " and " +
                 (Equal(comparison) ? "" : "not ") + VqmFormat::Quoted(value) +
                 ", which no record is at once: the rule never holds",
             ""}};
  }
  return {};
}

// Pieces are appended to taken and earlier ones stay, so one vector can gather them over several
// conditions.
std::vector<VqmLintConditionValues::Verdict> VqmLintConditionValues::Judge(
    VisQualityToolsImpl& tools, const std::string& condition, std::vector<std::string>& taken) {
  std::vector<Verdict> verdicts;
  for (const Comparison& comparison : ComparisonsOf(condition)) {
    const std::string param = comparison.param.ToStdString();
    const std::string value = comparison.value.ToStdString();
    if (!Judged(param, value) || tools.GetParamList().GetType(param) == VisQuality::ParamTypeNone) {
      continue;
    }
    const std::string piece = Written(param, Equal(comparison), value);
    // A value such as "0.5" for a real parameter ends here: it is neither passed to the value
    // check nor added to taken.
    if (const std::string separator = DecimalSeparator(tools, param, value); !separator.empty()) {
      verdicts.push_back({piece,
                          "\"Condition\" compares " + VqmFormat::Quoted(param) + " with " +
                              VqmFormat::Quoted(value) +
                              " as a text, and presets store a number with the decimal separator "
                              "of the user's locale: the comparison holds for a preset's value "
                              "only where that separator is " +
                              VqmFormat::Quoted(separator) +
                              " (a rule for each separator holds in both)",
                          ""});
      continue;
    }
    // Tested before the value check, which keeps capitals and would otherwise let "False" into
    // taken.
    if (const std::string lower = BooleanInCapitals(tools, param, value); !lower.empty()) {
      verdicts.push_back({piece,
                          "\"Condition\" compares " + VqmFormat::Quoted(param) + " with " +
                              VqmFormat::Quoted(value) +
                              ", exactly and with case, and the value check keeps a record's "
                              "capitals: a record holding " +
                              VqmFormat::Quoted(lower) + " does not hold the comparison",
                          Written(param, Equal(comparison), lower)});
      continue;
    }
    // An empty becomes means that the value is kept. Otherwise records hold something else, so "="
    // with this value cannot hold and "!=" holds for each of them.
    const VqmValueCheck::Verdict check = VqmValueCheck::Judge(tools, param, value);
    // A value that the check keeps may stand in a record as written.
    if (check.becomes.empty()) {
      taken.push_back(piece);
      continue;
    }
    // The check suggests a bare value, so it is written back with its parameter and operator;
    // without a suggestion the field stays empty.
    verdicts.push_back(
        {piece,
         "\"Condition\" compares " + VqmFormat::Quoted(param) + " with " +
             VqmFormat::Quoted(value) + ", which " + check.problem +
             ", and records hold what the value check leaves (" + check.outcome + "): " +
             (Equal(comparison) ? "the comparison never holds, so the rule never holds"
                                : "the comparison always holds, so it tests nothing"),
         check.suggestion.empty() ? "" : Written(param, Equal(comparison), check.suggestion)});
  }
  return verdicts;
}

// A newline cannot stand in an XML attribute name, so the result, for example "Condition", a
// newline and "Haze=1", cannot equal the name of a real attribute.
std::string VqmLintConditionValues::TakenAttribute(const std::string& piece) {
  return "Condition\n" + piece;
}
