/*
 * Holds back findings on names that may be groups until the reading is over. The caller can filter
 * names with MayBeGroup, hands each text to Take with a half-made finding, and calls Finish once
 * with the final parameter list. Finish drops the names that are not groups and completes the
 * message of the rest according to their use.
 */
#include "VqmLintGroupNames.h"

#include "VisQuality.h"
#include "VisQualityParamList.h"
#include "VqmFormat.h"

namespace {

// The names of the group's parameters, separated by ";"; "" for none.
std::string Members(const VisQualityParamList& list, const std::string& group) {
  std::string members;
  for (const ZULUnicodeString& name : list.GetList(group)) {
    members += (members.empty() ? "" : ";") + name.ToStdString();
  }
  return members;
}
}  // namespace

// ParamTypeNone counts because a group may still be declared further down.
bool VqmLintGroupNames::MayBeGroup(const VisQualityParamList& list, const std::string& name) {
  const VisQuality::ParamType type = list.GetType(name);
  return type == VisQuality::ParamTypeGroup || type == VisQuality::ParamTypeNone;
}

void VqmLintGroupNames::Take(const std::string& name, EUse use, VqmLintFinding finding) {
  _taken.push_back({name, use, std::move(finding)});
}

std::vector<VqmLintFinding> VqmLintGroupNames::Finish(const VisQualityParamList& list) {
  std::vector<VqmLintFinding> findings;
  for (Taken& taken : _taken) {
    // The type is looked up again here, as a name taken as a group may since have been declared as
    // a parameter.
    if (list.GetType(taken.name) != VisQuality::ParamTypeGroup) continue;
    VqmLintFinding& finding = taken.finding;
    const std::string group = "the group " + VqmFormat::Quoted(taken.name);
    switch (taken.use) {
      case UseKey:
        finding.message += ": " + VqmFormat::Quoted("Key") + " entry " +
                           VqmFormat::Quoted(taken.name) + " names " + group +
                           ", not a parameter: the rule is kept for the group's entry and "
                           "disables or hides none of its parameters";
        // Narrows the finding to this entry of the list. For Key "B;G", with A and B in G, only
        // "G" is marked and "A;B" is suggested for it; a group without parameters gets no
        // suggestion.
        finding.piece = taken.name;
        finding.Suggest(Members(list, taken.name), VqmLintFinding::Suggestion::TargetPiece);
        break;
      case UseCompared:
        finding.message += ": " + VqmFormat::Quoted("Condition") + " compares " + group +
                           ", which has no value in a record: it compares as \"\"";
        finding.piece = taken.name;
        break;
      case UseForced:
        // No piece is set here or for a preset value, so the finding covers the whole attribute.
        finding.message += ": " + VqmFormat::Quoted("Name") + " " + VqmFormat::Quoted(taken.name) +
                           " names " + group +
                           ", not a parameter: the forced value is kept for a name that no "
                           "parameter reads";
        break;
      case UsePresetValue:
        finding.message += ": " + VqmFormat::Quoted(taken.name) + " names " + group +
                           ", not a parameter: the value is stored, no parameter reads it";
        break;
    }
    findings.push_back(std::move(finding));
  }
  // The findings have been moved out, so the entries must not be used again.
  _taken.clear();
  return findings;
}
