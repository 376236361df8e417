/*
 * Judges one condition attribute at a time from its name and text, and explains where the reader
 * takes the text otherwise than it looks. Judge picks the check by attribute name: lists are split
 * into entries, versions are read with strtoll, and environment tests are taken apart by
 * VqmLintSituations. A verdict points at one entry or, with an empty piece, at the whole value. An
 * empty result means there is nothing to report, which is also the answer for other attributes.
 */
#include "VqmLintConditionAttributes.h"

#include <cstdlib>

#include "VisQualityServices.h"
#include "VqmFormat.h"
#include "VqmLintSituations.h"
#include "ZULListValZULUnicodeString.h"

namespace {
// The entries of a MandatoryFeature or MandatoryAlgo list with blanks at the ends of their name.
std::vector<VqmLintConditionAttributes::Verdict> Entries(const std::string& name,
                                                         const std::string& text) {
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, text, ';');
  std::vector<VqmLintConditionAttributes::Verdict> verdicts;
  for (const ZULUnicodeString& piece : entries) {
    const std::string entry = piece.ToStdString();
    // Only a "!" in first place negates. For "! RayTracing" the name asked for is " RayTracing",
    // the name meant is "RayTracing" and the suggestion is "!RayTracing".
    const bool negated = !entry.empty() && entry[0] == '!';
    const std::string asked = negated ? entry.substr(1) : entry;
    const std::string meant = VqmFormat::Trimmed(asked);
    // An entry of blanks alone is passed over, as no name would be left to suggest.
    if (meant == asked || meant.empty()) continue;
    verdicts.push_back({name, entry,
                        VqmFormat::Quoted(text) + ": the entry " + VqmFormat::Quoted(entry) +
                            " asks for the name " + VqmFormat::Quoted(asked) +
                            ", blanks included, which no graphics layer supports: " +
                            (negated ? "the test always holds" : "the element never applies"),
                        (negated ? "!" : "") + meant});
  }
  return verdicts;
}

std::vector<VqmLintConditionAttributes::Verdict> Version(const std::string& name,
                                                         const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtoll skips leading blanks and leaves end at the first character it cannot use: "3.5" gives
  // 3 with ".5" left over, while "v3" leaves end at begin.
  const long long version = std::strtoll(begin, &end, 10);
  // Blanks after the number change nothing.
  if (end != begin && VqmFormat::Trimmed(end).empty()) return {};
  // Empty or blank text ends here too, since no digit was read.
  if (end == begin) {
    return {{name, "",
             VqmFormat::Quoted(text) +
                 " is no whole number: the reader passes over it and the element "
                 "applies whatever the manager version",
             ""}};
  }
  const std::string readsAs = std::to_string(version);
  return {{name, "",
           VqmFormat::Quoted(text) + " is no whole number: the reader reads it as " + readsAs +
               " (manager versions are whole numbers)",
           ""}};
}

std::vector<VqmLintConditionAttributes::Verdict> EnvVar(const std::string& text) {
  const VqmLintSituations::EnvTest test = VqmLintSituations::ReadEnvVar(text);
  using Test = VqmLintSituations::EnvTest;
  // "VQM_LOW==1" is read as the name VQM_LOW with the value "=1", hence the test of the first
  // character. In "VQM=a=b" the value is "a=b", which is left alone.
  if ((test.form != Test::FormEqual && test.form != Test::FormNotEqual) || test.value.empty() ||
      test.value[0] != '=') {
    return {};
  }
  const std::string meant =
      test.name + (test.form == Test::FormEqual ? "=" : "!=") + test.value.substr(1);
  return {{"EnvVar", "",
           VqmFormat::Quoted(text) + " compares " + VqmFormat::Quoted(test.name) + " with " +
               VqmFormat::Quoted(test.value) +
               ": the second \"=\" is part of the value (the test is \"NAME=VALUE\" or "
               "\"NAME!=VALUE\")",
           meant}};
}
}  // namespace

std::vector<VqmLintConditionAttributes::Verdict> VqmLintConditionAttributes::Judge(
    const std::string& name, const std::string& text) {
  if (name == "MandatoryFeature" || name == "MandatoryAlgo") return Entries(name, text);
  if (name == "UVTMinVersion" || name == "UVTMaxVersion") return Version(name, text);
  if (name == "EnvVar") return EnvVar(text);
  return {};
}
