#include "VqmLintSituation.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "VisQuality.h"
#include "VisQualityElementTable.h"
#include "VisQualityParamConditionList.h"
#include "VisQualityServices.h"
#include "VisQualityToolsImpl.h"
#include "VqmDefinitionReading.h"
#include "VqmEventAttributes.h"
#include "VqmFormat.h"
#include "VqmLintBounds.h"
#include "VqmLintConditionValues.h"
#include "VqmLintEnumeration.h"
#include "VqmLintGroupNames.h"
#include "VqmLintLater.h"
#include "VqmLintMissingRange.h"
#include "VqmLintNesting.h"
#include "VqmLintRules.h"
#include "VqmLintText.h"
#include "VqmNameIndex.h"
#include "VqmSuggestions.h"
#include "VqmUtf8.h"
#include "ZULListValZULUnicodeString.h"

namespace {
using Observer = VisQualityParserObserver;
using Event = Observer::Event;

struct Position {
  long line;
  long column;
};

std::string Value(const Event& event, const char* name) {
  return VqmEventAttributes(event).Get(name);
}

// The checks of one reading by one render mode, made as the reports come.
class Checker {
 public:
  Checker(VqmDefinitionReading& reading, const std::string& name, const std::string& situation,
          const std::set<std::string>& disabled, const std::set<std::pair<long, long>>& watched,
          std::vector<VqmLintFinding>& findings, std::set<std::string>& silenced,
          std::vector<VqmLintSituation::Skip>& skipped, std::set<VqmLintLater::Place>& taken)
      : _reading(reading),
        _name(name),
        _situation(situation),
        _disabled(disabled),
        _watched(watched),
        _findings(findings),
        _silenced(silenced),
        _skipped(skipped),
        _taken(taken),
        _later(name, situation, disabled, silenced) {}

  ~Checker() {
    if (_tools) _tools->Release();
  }
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  void Take(const Event& event);
  // Adds the findings held back until the whole reading is known.
  void Finish();

 private:
  // A finding on a name not declared at its point, held back until the reading ends: the
  // library looks rules, forced values and preset values up by name when they are used, so a
  // name that a later Param declares is no mistake (and the value given to it is judged then),
  // and a name that only a Param skipped in this situation declares is the document's own
  // conditional parameter.
  struct Undeclared {
    VqmLintFinding finding;
    std::string name;
    // For a preset or forced value: the value text as written and as stored, judged once the
    // name is declared.
    std::optional<std::pair<std::string, std::string>> value;
    // Whether the finding's rule is not disabled (a value may be judged all the same).
    bool reported = true;
    // Whether it is a note of the declaration that did nothing.
    bool follows = false;
    // What a declared name suggested instead replaces.
    VqmLintFinding::Suggestion::ETarget target = VqmLintFinding::Suggestion::TargetPiece;
  };

  // Holds a finding of rule on name, about attribute (and name inside its value).
  Undeclared& _AddUndeclared(const Event& event, const std::string& rule, const std::string& name,
                             const std::string& message, const std::string& attribute);
  // Makes the finding on a "Key" entry that holds "," between declared names one of the list's
  // separator, with the entry as meant: true; false for another finding.
  bool _SeparatedKey(Undeclared& held) const;
  // The parameters that name lists, separated by ";" or ",", when it lists two or more and
  // each is declared: quoted and separated by ", "; "" otherwise.
  std::string _DeclaredList(const std::string& name) const;
  // The declared parameter that name probably means, "" for none.
  std::string _ClosestParam(const std::string& name);
  // Suggests the declared parameter that name probably means as target of finding, written as
  // the file needs it; none that its own finding renames (blanks at its ends), none that cannot be
  // an attribute's name there, and no group where a range or values are changed.
  void _SuggestParam(VqmLintFinding& finding, const std::string& name,
                     VqmLintFinding::Suggestion::ETarget target, const std::string& element);
  // Where an element stands, up to the end of its name, with its label: what a finding made at
  // the end of the reading needs of it.
  struct Site {
    long line = 0;
    long column = 0;
    long endColumn = 0;
    std::string label;
  };
  static Site _SiteOf(const Event& event, std::string label);
  // A finding of rule at the element of event (or site), in this situation.
  VqmLintFinding _FindingAt(const Event& event, const std::string& rule,
                            const std::string& message) const;
  VqmLintFinding _FindingAt(const Site& site, const std::string& rule,
                            const std::string& message) const;
  VqmLintFinding& _Add(const Event& event, const std::string& rule, const std::string& message);
  void _Note(VqmLintFinding& finding, const Position& at, const std::string& message) const;
  void _Applied(const Event& event);
  void _CheckPresetValues(const Event& event);
  void _CheckRule(const Event& event);
  void _CheckForcedValue(const Event& event);
  void _CheckRangeChange(const Event& event);
  // The values that a ModifyParamRange or AddParamEnum gives the enumeration name.
  void _CheckEnumValues(const Event& event, const std::string& name, const std::string& range);
  bool _IsDeclared(std::string_view name) const;
  // Adds the verdicts on the comparisons of the rules read (VqmLintConditionValues).
  void _JudgeConditions();
  // Adds the groups that hold no parameter at the end of the reading ("empty-group"); those
  // that hold one are taken.
  void _JudgeGroups();
  // Adds findings made at the end of the reading, those of disabled rules left out.
  void _AddHeld(std::vector<VqmLintFinding> findings);
  // Holds the range of the Param of event, or its lack, for the verdict on missing ranges.
  void _TakeRange(const Event& event);
  // Holds name, named by the element of event in use, for the verdict on group names.
  void _TakeGroupUse(const Event& event, const std::string& name, VqmLintGroupNames::EUse use,
                     const std::string& attribute);
  // Counts the element at line:column as a consequence of the cause of key, if there is one.
  bool _FollowsFrom(const std::string& key, long line, long column);
  // Makes the finding of a Param or PresetDef left alone a cause.
  void _NoteCause(const Event& event, const VqmLintFinding& finding);
  // Suggests what the text of a report of the reader probably meant.
  void _Suggest(const Event& event, VqmLintFinding& finding);

  VqmDefinitionReading& _reading;
  // The tools being read, held until the checks of the whole reading are made.
  VisQualityToolsImpl* _tools = nullptr;
  const std::string& _name;
  const std::string& _situation;
  const std::set<std::string>& _disabled;
  const std::set<std::pair<long, long>>& _watched;
  std::vector<VqmLintFinding>& _findings;
  std::set<std::string>& _silenced;
  std::vector<VqmLintSituation::Skip>& _skipped;
  std::set<VqmLintLater::Place>& _taken;
  // The verdicts on what later elements of the reading make of earlier ones, and on preset
  // values as the whole reading leaves their ranges.
  VqmLintLater _later;
  // Where the findings of disabled rules go: nowhere.
  VqmLintFinding _discarded;
  // Where each parameter or group was first defined.
  std::unordered_map<std::string, Position> _declared;
  std::vector<Undeclared> _undeclared;
  // The conditions of the rules read, judged with the parameters as the reading leaves them:
  // the rule and the condition.
  std::vector<std::pair<Site, std::string>> _conditions;
  // The groups declared, at their first ParamGroup, with the group's name.
  std::vector<std::pair<Site, std::string>> _groups;
  // The sections that nested-section findings name.
  std::set<std::pair<long, long>> _nestedSections;
  VqmLintNesting _nesting;
  VqmLintMissingRange _missingRange;
  VqmLintGroupNames _groupNames;
  // A Param or PresetDef that did nothing, with the elements left alone because of it: their
  // findings are a note of its finding, with their number.
  struct Cause {
    std::size_t finding;
    std::size_t count = 0;
    Position first{0, 0};
  };
  // By "param:NAME" and "preset:SCOPE:NAME"; a later declaration of the name ends the cause.
  std::map<std::string, Cause> _causes;
  // The suggestions made for undeclared names, and the declared names they are made from.
  std::map<std::string, std::string> _closest;
  VqmNameIndex _names;
  std::set<std::string> _skippedParams;
  // The column of each skipped section's start tag, by line.
  std::map<long, long> _sections;
};

void Checker::Take(const Event& event) {
  if (!_tools && _reading.GetTools()) {
    _tools = _reading.GetTools();
    _tools->AddRef();
  }
  if (_tools) _later.Take(event, *_tools);
  if (event.outcome == Observer::OutcomeSkipped) {
    const bool own = event.reason != Observer::ReasonInSkippedSection;
    if (own) _sections.emplace(event.line, event.column);
    if (_watched.count({event.line, event.column})) {
      _skipped.push_back({event.line, event.column, own, VqmDefinitionReading::Label(event),
                          VqmDefinitionReading::Describe(event), false});
    }
  }
  if (event.outcome == Observer::OutcomeSkipped && event.element == "Param") {
    _skippedParams.insert(Value(event, "Name"));
  }
  if (_tools) _nesting.Take(event, _tools->GetParamList());
  if (event.outcome == Observer::OutcomeApplied) return _Applied(event);
  // Unknown elements are the text pass's: it sees those of skipped sections too.
  if (event.reason == Observer::ReasonUnknownElement) return;
  const std::string text = event.text.ToStdString();
  if (event.reason == Observer::ReasonUndefinedParam &&
      _FollowsFrom("param:" + text, event.line, event.column)) {
    return;
  }
  if (event.reason == Observer::ReasonUndefinedBasePreset &&
      _FollowsFrom("preset:" + event.scope.ToStdString() + ":" + text, event.line, event.column)) {
    return;
  }
  const auto [rule, message] = VqmLintSituation::RuleAndMessage(event);
  if (rule.empty()) return;
  VqmLintFinding& finding = _Add(event, rule, message);
  finding.attribute = event.attribute.ToStdString();
  _Suggest(event, finding);
  if (event.outcome == Observer::OutcomeLeftAlone) _NoteCause(event, finding);
  if (event.reason == Observer::ReasonRedefined) {
    auto first = _declared.find(event.text.ToStdString());
    if (first != _declared.end()) _Note(finding, first->second, "first defined here");
  } else if (event.reason == Observer::ReasonScopeReset) {
    finding.endColumn =
        event.column + 2 + static_cast<long>(VqmUtf8::Characters(event.element.View()));
    auto section = _sections.find(event.sectionLine);
    _Note(finding, {event.sectionLine, section != _sections.end() ? section->second : 0},
          "the skipped section starts here");
  }
}

bool Checker::_FollowsFrom(const std::string& key, long line, long column) {
  const auto cause = _causes.find(key);
  if (cause == _causes.end()) return false;
  if (cause->second.count++ == 0) cause->second.first = {line, column};
  return true;
}

void Checker::_NoteCause(const Event& event, const VqmLintFinding& finding) {
  const std::string name = Value(event, "Name");
  if (&finding == &_discarded || name.empty()) return;
  const std::string element = event.element.ToStdString();
  const std::string key = element == "Param" ? "param:" + name
                          : element == "PresetDef"
                              ? "preset:" + event.scope.ToStdString() + ":" + name
                              : "";
  if (!key.empty()) _causes[key] = Cause{_findings.size() - 1};
}

void Checker::Finish() {
  for (Undeclared& held : _undeclared) {
    if (!_IsDeclared(held.name) &&
        _FollowsFrom("param:" + held.name, held.finding.line, held.finding.column)) {
      held.reported = false;
      held.follows = true;
      held.value.reset();
    }
  }
  for (const auto& [key, cause] : _causes) {
    if (cause.count == 0) continue;
    _Note(_findings[cause.finding], cause.first,
          cause.count == 1 ? "the text here does nothing because of it"
                           : std::to_string(cause.count) +
                                 " texts that name it do nothing because of it, the first here");
  }
  _causes.clear();
  for (const VqmLintNesting::Verdict& verdict : _nesting.Finish()) {
    VqmLintFinding& finding =
        _Add(verdict.event, "nested-section",
             VqmDefinitionReading::Label(verdict.event) + ": " + verdict.message);
    for (const auto& note : verdict.notes) {
      _Note(finding, {note.line, note.column}, note.message);
      // A group that an inner one emptied is that finding's, not empty-group's.
      _nestedSections.emplace(note.line, note.column);
    }
  }
  if (_tools) _later.Finish(*_tools, _findings, _taken);
  if (_tools) _JudgeConditions();
  if (_tools) _JudgeGroups();
  if (_tools) _AddHeld(_missingRange.Finish(*_tools));
  if (_tools) _AddHeld(_groupNames.Finish(_tools->GetParamList()));
  for (Undeclared& held : _undeclared) {
    if (_IsDeclared(held.name)) {
      if (held.value &&
          VqmLintLater::JudgeValue(*_tools, _disabled, _silenced, held.finding, "forced-value",
                                   held.name, held.value->first, held.value->second)) {
        _findings.push_back(std::move(held.finding));
      }
    } else if (held.reported && !_skippedParams.count(held.name)) {
      if (!_SeparatedKey(held)) _SuggestParam(held.finding, held.name, held.target, "");
      _findings.push_back(std::move(held.finding));
    } else if (!held.follows && !_skippedParams.count(held.name)) {
      _silenced.insert(held.finding.rule);
    }
  }
  _undeclared.clear();
}

void Checker::_JudgeConditions() {
  const std::string rule = VqmLintConditionValues::kRule;
  for (const auto& [site, condition] : _conditions) {
    std::vector<std::string> taken;
    for (const auto& verdict : VqmLintConditionValues::Judge(*_tools, condition, taken)) {
      if (_disabled.count(rule)) {
        _silenced.insert(rule);
        continue;
      }
      VqmLintFinding finding = _FindingAt(site, rule, site.label + ": " + verdict.message);
      finding.attribute = "Condition";
      finding.piece = verdict.piece;
      finding.Suggest(verdict.suggestion, VqmLintFinding::Suggestion::TargetPiece);
      _findings.push_back(std::move(finding));
    }
    for (const std::string& piece : taken) {
      _taken.emplace(site.line, site.column, VqmLintConditionValues::TakenAttribute(piece));
    }
  }
  _conditions.clear();
}

void Checker::_AddHeld(std::vector<VqmLintFinding> findings) {
  for (VqmLintFinding& finding : findings) {
    if (_disabled.count(finding.rule)) {
      _silenced.insert(finding.rule);
    } else {
      _findings.push_back(std::move(finding));
    }
  }
}

void Checker::_TakeRange(const Event& event) {
  const std::string name = Value(event, "Name");
  if (!_tools || !VisQualityElementTable::HasBounds(_tools->GetParamList().GetType(name))) return;
  if (!Value(event, "Range").empty()) return _missingRange.TakeRanged(name);
  _missingRange.TakeUnranged(
      name, _FindingAt(event, VqmLintMissingRange::kRule, VqmDefinitionReading::Label(event)));
}

void Checker::_TakeGroupUse(const Event& event, const std::string& name,
                            VqmLintGroupNames::EUse use, const std::string& attribute) {
  if (!VqmLintGroupNames::MayBeGroup(_tools->GetParamList(), name)) return;
  VqmLintFinding finding =
      _FindingAt(event, VqmLintGroupNames::kRule, VqmDefinitionReading::Label(event));
  finding.attribute = attribute;
  _groupNames.Take(name, use, std::move(finding));
}

void Checker::_JudgeGroups() {
  const std::string rule = "empty-group";
  for (const auto& [site, group] : _groups) {
    if (_tools->GetParamList().GetList(group).Size() > 0) {
      _taken.emplace(site.line, site.column, "");
    } else if (_nestedSections.count({site.line, site.column})) {
      continue;
    } else if (_disabled.count(rule)) {
      _silenced.insert(rule);
    } else {
      _findings.push_back(
          _FindingAt(site, rule,
                     site.label + ": no parameter is in the group " + VqmFormat::Quoted(group) +
                         " (a group holds the Params between its start and end tags, and a "
                         "ParamGroup closed at once holds none)"));
    }
  }
  _groups.clear();
}

bool Checker::_SeparatedKey(Undeclared& held) const {
  if (held.finding.attribute != "Key" || held.name.find(',') == std::string::npos ||
      _disabled.count("list-separator")) {
    return false;
  }
  ZULListValZULUnicodeString pieces;
  VisQualityServices::ComputeListFromString(pieces, held.name, ',');
  std::string meant;
  for (const ZULUnicodeString& piece : pieces) {
    const std::string name = VqmFormat::Trimmed(piece.ToStdString());
    if (!_IsDeclared(name)) return false;
    meant += (meant.empty() ? "" : ";") + name;
  }
  // Read again as the rule reads its keys: each entry a declared parameter.
  ZULListValZULUnicodeString again;
  VisQualityServices::ComputeListFromString(again, meant, ';');
  for (const ZULUnicodeString& key : again) {
    if (!_IsDeclared(key.View())) return false;
  }
  const std::string label = held.finding.message.substr(0, held.finding.message.find(": "));
  held.finding.rule = "list-separator";
  held.finding.severity = std::string(VqmLintRules::SeverityOf("list-separator"));
  held.finding.message = label + ": " + VqmFormat::Quoted("Key") + " entry " +
                         VqmFormat::Quoted(held.name) +
                         " is one name, which no parameter has: the names of a Key are separated "
                         "by \";\"";
  held.finding.Suggest(meant, VqmLintFinding::Suggestion::TargetPiece);
  return true;
}

Checker::Undeclared& Checker::_AddUndeclared(const Event& event, const std::string& rule,
                                             const std::string& name, const std::string& message,
                                             const std::string& attribute) {
  VqmLintFinding finding = _FindingAt(event, rule, message);
  finding.attribute = attribute;
  if (attribute != name) finding.piece = name;
  _undeclared.push_back({std::move(finding), name, std::nullopt, !_disabled.count(rule)});
  return _undeclared.back();
}

std::string Checker::_DeclaredList(const std::string& name) const {
  const std::size_t at = name.find_first_of(";,");
  if (at == std::string::npos) return "";
  ZULListValZULUnicodeString pieces;
  VisQualityServices::ComputeListFromString(pieces, name, name[at]);
  std::string listed;
  for (const ZULUnicodeString& piece : pieces) {
    const std::string param = VqmFormat::Trimmed(piece.ToStdString());
    if (!_IsDeclared(param)) return "";
    listed += (listed.empty() ? "" : ", ") + VqmFormat::Quoted(param);
  }
  return pieces.Size() > 1 ? listed : "";
}

std::string Checker::_ClosestParam(const std::string& name) {
  const auto known = _closest.find(name);
  if (known != _closest.end()) return known->second;
  // The index follows the list of every declared name, which only grows at its end.
  const ZULListValZULUnicodeString& declared = _tools->GetParamList().GetList("");
  for (int i = static_cast<int>(_names.Size()) + 1; i <= declared.Size(); ++i) {
    _names.Add(declared[i].ToStdString());
  }
  return _closest[name] = _names.Closest(name);
}

void Checker::_SuggestParam(VqmLintFinding& finding, const std::string& name,
                            VqmLintFinding::Suggestion::ETarget target,
                            const std::string& element) {
  const std::string closest = _ClosestParam(name);
  const char* const blanks = " \t\r\n";
  if (closest.empty() || std::strchr(blanks, closest.front()) ||
      std::strchr(blanks, closest.back())) {
    return;
  }
  const std::string written = VqmFormat::XmlEscaped(closest);
  if (target == VqmLintFinding::Suggestion::TargetAttributeName && written != closest) return;
  if ((element == "ModifyParamRange" || element == "AddParamEnum") &&
      _tools->GetParamList().GetType(ZULUnicodeString(closest)) == VisQuality::ParamTypeGroup) {
    return;
  }
  finding.Suggest(written, target);
}

VqmLintFinding& Checker::_Add(const Event& event, const std::string& rule,
                              const std::string& message) {
  if (_disabled.count(rule)) {
    _silenced.insert(rule);
    return _discarded = VqmLintFinding();
  }
  _findings.push_back(_FindingAt(event, rule, message));
  return _findings.back();
}

Checker::Site Checker::_SiteOf(const Event& event, std::string label) {
  Site site{event.line, event.column, 0, std::move(label)};
  // An element's finding ends after the element's name ("<" and the name).
  if (!event.element.IsEmpty()) {
    site.endColumn =
        event.column + 1 + static_cast<long>(VqmUtf8::Characters(event.element.View()));
  }
  return site;
}

VqmLintFinding Checker::_FindingAt(const Event& event, const std::string& rule,
                                   const std::string& message) const {
  return _FindingAt(_SiteOf(event, ""), rule, message);
}

VqmLintFinding Checker::_FindingAt(const Site& site, const std::string& rule,
                                   const std::string& message) const {
  VqmLintFinding finding;
  finding.file = _name;
  finding.line = site.line;
  finding.column = site.column;
  finding.endColumn = site.endColumn;
  finding.severity = std::string(VqmLintRules::SeverityOf(rule));
  finding.rule = rule;
  finding.message = message;
  finding.situations = {_situation};
  return finding;
}

void Checker::_Note(VqmLintFinding& finding, const Position& at, const std::string& message) const {
  finding.notes.push_back({_name, at.line, at.column, message});
}

void Checker::_Suggest(const Event& event, VqmLintFinding& finding) {
  const std::string text = event.text.ToStdString();
  std::vector<std::string> names;
  switch (event.reason) {
    case Observer::ReasonUndefinedParam:
      if (const std::string each = _DeclaredList(text); !each.empty()) {
        finding.hint =
            event.element.ToStdString() + " names one parameter: write one for each of " + each;
        return;
      }
      return _SuggestParam(finding, text, VqmLintFinding::Suggestion::TargetValue,
                           event.element.ToStdString());
    case Observer::ReasonNoPreset:
    case Observer::ReasonUndefinedBasePreset:
      for (int id = VisQuality::PresetDraft; id <= VisQuality::PresetUserPreset10; ++id) {
        const std::string preset =
            VisQuality::Convert(static_cast<VisQuality::PresetID>(id)).ToStdString();
        VisQualityData data;
        const bool defined = _tools->GetPresetData(static_cast<VisQuality::PresetID>(id), data,
                                                   ZULString(event.scope.ToStdString())) == 0;
        if (!preset.empty() && (event.reason == Observer::ReasonNoPreset || defined)) {
          names.push_back(preset);
        }
      }
      break;
    case Observer::ReasonBoolean:
      names = {"true", "false"};
      break;
    default:
      return;
  }
  finding.Suggest(VqmSuggestions::Closest(text, names), VqmLintFinding::Suggestion::TargetValue);
}

bool Checker::_IsDeclared(std::string_view name) const {
  return _tools->GetParamList().GetType(ZULUnicodeString(name)) != VisQuality::ParamTypeNone;
}

void Checker::_Applied(const Event& event) {
  const VisQualityElementTable::Element* entry = VisQualityElementTable::Find(event.element.View());
  switch (entry ? entry->element : VisQualityParser::ElementUnknown) {
    case VisQualityParser::ElementParamGroup:
    case VisQualityParser::ElementParam: {
      std::string name = Value(event, "Name");
      // A cause ends where its name is declared.
      if (!_causes.empty()) _causes.erase("param:" + name);
      const auto [declared, first] =
          _declared.try_emplace(std::move(name), Position{event.line, event.column});
      if (first && entry->element == VisQualityParser::ElementParamGroup &&
          !declared->first.empty()) {
        _groups.emplace_back(_SiteOf(event, VqmDefinitionReading::Label(event)), declared->first);
      }
      if (event.element == "Param") _TakeRange(event);
      return;
    }
    case VisQualityParser::ElementPresetDef:
      if (!_causes.empty()) {
        _causes.erase("preset:" + event.scope.ToStdString() + ":" + Value(event, "Name"));
      }
      return _CheckPresetValues(event);
    case VisQualityParser::ElementDisableParamIf:
    case VisQualityParser::ElementHideParamIf:
      return _CheckRule(event);
    case VisQualityParser::ElementModifyParamRange:
    case VisQualityParser::ElementAddParamEnum:
      return _CheckRangeChange(event);
    case VisQualityParser::ElementForceParamValue:
      return _CheckForcedValue(event);
    default:
      return;
  }
}

void Checker::_CheckPresetValues(const Event& event) {
  const VisQualityElementTable::Element* entry =
      VisQualityElementTable::Find(VisQualityParser::ElementPresetDef);
  std::string label;
  const VqmEventAttributes attributes(event);
  for (std::size_t i = 0; i < attributes.Size(); ++i) {
    const std::string_view attribute = attributes.Name(i);
    if (VisQualityElementTable::Reads(*entry, attribute)) continue;
    const std::string name(attribute);
    _TakeGroupUse(event, name, VqmLintGroupNames::UsePresetValue, name);
    if (_IsDeclared(name)) continue;
    if (label.empty()) label = VqmDefinitionReading::Label(event);
    // The value itself is judged with the others at the end of the reading (VqmLintLater).
    _AddUndeclared(event, "preset-value", name,
                   label + ": " + VqmFormat::Quoted(name) +
                       " names no parameter that the reading declares; the value is stored, no "
                       "parameter reads it",
                   name)
        .target = VqmLintFinding::Suggestion::TargetAttributeName;
  }
}

void Checker::_CheckForcedValue(const Event& event) {
  const std::string name = Value(event, "Name");
  const std::string value = Value(event, "Value");
  _TakeGroupUse(event, name, VqmLintGroupNames::UseForced, "Name");
  if (_IsDeclared(name)) {
    VqmLintFinding finding;
    finding.message = VqmDefinitionReading::Label(event) + ": ";
    if (VqmLintLater::JudgeValue(*_tools, _disabled, _silenced, finding, "forced-value", name,
                                 value, value)) {
      VqmLintFinding& added = _Add(event, finding.rule, finding.message);
      added.attribute = finding.attribute;
      added.hint = finding.hint;
      added.suggestion = finding.suggestion;
    }
    return;
  }
  _AddUndeclared(event, "undeclared-name", name,
                 VqmDefinitionReading::Label(event) + ": " + VqmFormat::Quoted("Name") + " " +
                     VqmFormat::Quoted(name) +
                     " names no parameter that the reading declares; the forced value is kept "
                     "for a name that nothing reads",
                 "Name")
      .value = std::make_pair(value, value);
}

void Checker::_CheckRule(const Event& event) {
  const std::string label = VqmDefinitionReading::Label(event);
  ZULListValZULUnicodeString keys;
  VisQualityServices::ComputeListFromString(keys, Value(event, "Key"), ';');
  if (std::all_of(keys.begin(), keys.end(),
                  [](const ZULUnicodeString& key) { return key.IsEmpty(); })) {
    _Add(event, "undeclared-name",
         label + ": " + VqmFormat::Quoted("Key") + " " + VqmFormat::Quoted(Value(event, "Key")) +
             " names no parameter: the rule is kept for none")
        .attribute = "Key";
  }
  for (const ZULUnicodeString& key : keys) {
    if (!key.IsEmpty()) _TakeGroupUse(event, key.ToStdString(), VqmLintGroupNames::UseKey, "Key");
    if (key.IsEmpty() || _IsDeclared(key.View())) continue;
    _AddUndeclared(event, "undeclared-name", key.ToStdString(),
                   label + ": " + VqmFormat::Quoted("Key") + " entry " +
                       VqmFormat::Quoted(key.ToStdString()) +
                       " names no parameter that the reading declares",
                   "Key");
  }
  _conditions.emplace_back(_SiteOf(event, label), Value(event, "Condition"));
  VisQualityParamConditionList conditions;
  conditions.AddConditions(Value(event, "Condition"), VisQualityUI::ModifierDisable);
  for (const auto& condition : conditions[0].conditions) {
    // Blanks around a name are the text pass's finding (with the condition as meant); the name
    // without them is judged here.
    const std::string compared = VqmFormat::Trimmed(condition.param.ToStdString());
    _TakeGroupUse(event, compared, VqmLintGroupNames::UseCompared, "Condition");
    if (_IsDeclared(compared)) continue;
    _AddUndeclared(
        event, "undeclared-name", compared,
        label + ": " + VqmFormat::Quoted("Condition") + " compares " + VqmFormat::Quoted(compared) +
            ", which names no parameter that the reading declares; its value compares as \"\"",
        "Condition");
  }
}

void Checker::_CheckEnumValues(const Event& event, const std::string& name,
                               const std::string& range) {
  // What the enumeration had before: AddParamEnum has appended one value for each of range.
  std::vector<std::string> listed;
  if (event.element == "AddParamEnum") {
    for (const ZULUnicodeString& value : _tools->GetParamList().GetEnumValues(name)) {
      listed.push_back(value.ToStdString());
    }
    ZULListValZULUnicodeString added;
    VisQualityServices::ComputeListFromString(added, range, ';');
    listed.resize(listed.size() - std::min<std::size_t>(listed.size(), added.Size()));
  }
  for (const VqmLintEnumeration::Verdict& verdict :
       VqmLintEnumeration::Judge(range, name, listed)) {
    VqmLintFinding& finding =
        _Add(event, verdict.rule, VqmDefinitionReading::Label(event) + ": " + verdict.message);
    finding.attribute = "Range";
    finding.Suggest(VqmFormat::XmlEscaped(verdict.suggestion),
                    VqmLintFinding::Suggestion::TargetValue);
  }
}

void Checker::_CheckRangeChange(const Event& event) {
  const std::string name = Value(event, "Name");
  const std::string range = Value(event, "Range");
  const VisQuality::ParamType type = _tools->GetParamList().GetType(name);
  const std::string label = VqmDefinitionReading::Label(event);
  switch (type) {
    case VisQuality::ParamTypeBool:
    case VisQuality::ParamTypeText:
    case VisQuality::ParamTypeGroup:
      _Add(event, "range-on-type",
           label + ": " + VqmFormat::Quoted(name) + " is of the type " +
               VqmFormat::Quoted(VisQuality::Convert(type).ToStdString()) +
               ", which ignores ranges; nothing changes")
          .attribute = "Range";
      return;
    case VisQuality::ParamTypeEnum:
      if (!VqmLintText::ReadsAsBounds(range)) return _CheckEnumValues(event, name, range);
      _Add(event, "range-on-type",
           label + ": " + VqmFormat::Quoted("Range") + " " + VqmFormat::Quoted(range) +
               " reads as bounds, but the enumeration " + VqmFormat::Quoted(name) +
               " takes it as the one value " + VqmFormat::Quoted(range))
          .attribute = "Range";
      return;
    default:
      break;
  }
  for (const VqmLintBounds::Verdict& verdict : VqmLintBounds::Judge(type, range)) {
    VqmLintFinding& finding = _Add(event, "range-syntax",
                                   label + ": " + VqmFormat::Quoted("Range") + " " +
                                       VqmFormat::Quoted(range) + ": " + verdict.message);
    finding.attribute = "Range";
    finding.piece = verdict.bound;
    finding.Suggest(verdict.suggestion, VqmLintFinding::Suggestion::TargetPiece);
  }
}

// One reading by mode, each (when given) seeing every report before it is checked, and inspect
// (when given) the tools, which then read by Initialize.
int ReadOne(const std::string& path, const VqmRenderModes::Entry& mode, const std::string& name,
            const std::string& situation, const std::set<std::string>& disabled,
            const std::set<std::pair<long, long>>& watched,
            const std::function<void(const Event&)>& each, std::vector<VqmLintFinding>& findings,
            std::set<std::string>& silenced, std::vector<VqmLintSituation::Skip>& skipped,
            std::set<VqmLintLater::Place>& taken, std::string& error,
            const VqmDefinitionReading::Inspect& inspect = nullptr) {
  VqmDefinitionReading reading;
  Checker checker(reading, name, situation, disabled, watched, findings, silenced, skipped, taken);
  // Nothing is kept: each report is checked as it comes.
  const int status = reading.Read(
      path, mode, error,
      [&](const Event& event) {
        if (each) each(event);
        checker.Take(event);
        return false;
      },
      inspect);
  if (status != 0) return status;
  checker.Finish();
  return 0;
}
}  // namespace

int VqmLintSituation::Read(const std::string& path, const std::string& name,
                           const std::string& label, const std::set<std::string>& disabled,
                           const std::set<std::pair<long, long>>& watched,
                           std::vector<VqmLintFinding>& findings, std::set<std::string>& silenced,
                           std::vector<Skip>& skipped, std::set<VqmLintLater::Place>& taken,
                           std::string& error, const Watch* watch) {
  for (const VqmRenderModes::Entry* mode : VqmDefinitionReading::ModesOf(name)) {
    const std::string situation = mode->name + (label.empty() ? "" : ", " + label);
    const bool shown = watch && watch->mode == mode->name;
    const int status =
        ReadOne(path, *mode, name, situation, disabled, watched, shown ? watch->report : nullptr,
                findings, silenced, skipped, taken, error, shown ? watch->inspect : nullptr);
    if (status != 0) return status;
  }
  return 0;
}

int VqmLintSituation::ReadBy(const std::string& path, const VqmRenderModes::Entry& mode,
                             const std::function<void(const Event&)>& each,
                             std::vector<VqmLintFinding>& findings, std::string& error) {
  std::vector<Skip> skipped;
  std::set<std::string> silenced;
  std::set<VqmLintLater::Place> taken;
  return ReadOne(path, mode, path, mode.name, {}, {}, each, findings, silenced, skipped, taken,
                 error);
}

std::pair<std::string, std::string> VqmLintSituation::RuleAndMessage(const Event& event) {
  const std::string rule = _RuleOf(event);
  if (rule.empty()) return {};
  std::string message = VqmDefinitionReading::Describe(event);
  if (event.outcome != Observer::OutcomeXMLError && event.reason != Observer::ReasonScopeReset &&
      event.reason != Observer::ReasonUnknownElement) {
    message = VqmDefinitionReading::Label(event) + ": " + message;
  }
  return {rule, message};
}

std::string VqmLintSituation::_RuleOf(const Event& event) {
  switch (event.reason) {
    case Observer::ReasonXMLError:
      return "mismatched-tag";
    case Observer::ReasonMissingAttribute:
      return "missing-attribute";
    case Observer::ReasonNoType:
      return "unknown-type";
    case Observer::ReasonNoPreset:
      return "unknown-preset";
    case Observer::ReasonUndefinedBasePreset:
      return "base-preset";
    case Observer::ReasonUndefinedParam:
      return "undefined-param";
    case Observer::ReasonRangePieces:
    case Observer::ReasonNegativeBound:
      return "range-syntax";
    case Observer::ReasonBoolean:
      return "boolean";
    case Observer::ReasonRedefined:
      return "redefinition";
    case Observer::ReasonPresetNotRemoved:
      return "disable-preset";
    case Observer::ReasonScopeReset:
      return "scope-reset";
    case Observer::ReasonUnknownElement:
      return "unknown-element";
    default:
      return "";
  }
}
