/*
 * Follows one reading of a definition document event by event and reports texts that ended up
 * without effect and preset values that fail the value check. Take files applied elements into
 * maps of standing presets, range changes, disablings and forced values, and collects a finding
 * when a later element replaces or removes an earlier one. Finish compares what still stands with
 * the state held by the tools, so it has to run after the last Take. A running counter tells which
 * of two elements came later, and sorted lists of condition texts tell whether a cause is read
 * wherever the affected text is.
 */
#include "VqmLintLater.h"

#include <algorithm>

#include "VisQualityData.h"
#include "VisQualityElementTable.h"
#include "VisQualityToolsImpl.h"
#include "VqmDefinitionReading.h"
#include "VqmEventAttributes.h"
#include "VqmFormat.h"
#include "VqmLintRules.h"
#include "VqmUtf8.h"
#include "VqmValueCheck.h"
#include "ZULEnvironment.h"

namespace {
using Observer = VisQualityParserObserver;
using Event = Observer::Event;
using Parser = VisQualityParser;

std::string Value(const Event& event, const char* name) {
  return VqmEventAttributes(event).Get(name);
}

// The texts of the condition attributes of event (with "RenderMode" when render too, with
// "GPUs" and "GPUVendors" when lists too), as "NAME=VALUE".
std::vector<std::string> ConditionTexts(const Event& event, bool render, bool lists) {
  std::vector<std::string> texts;
  const VqmEventAttributes attributes(event);
  for (std::size_t i = 0; i < attributes.Size(); ++i) {
    const std::string_view view = attributes.Name(i);
    const auto& conditions = VisQualityElementTable::kConditionAttributes;
    if (std::find(std::begin(conditions), std::end(conditions), view) != std::end(conditions) ||
        (render && view == "RenderMode") || (lists && (view == "GPUs" || view == "GPUVendors"))) {
      // Name and value are joined so that one attribute with two values gives two unrelated
      // conditions: "A=1" is not found among the texts of an element that needs "A=2".
      std::string text(view);
      text += '=';
      text += attributes.Value(i);
      texts.push_back(std::move(text));
    }
  }
  return texts;
}

// The id starts as PresetNone, so callers get that unless Convert writes another one; _Removed
// tests for it before it changes anything.
VisQuality::PresetID PresetOf(const std::string& name) {
  VisQuality::PresetID id = VisQuality::PresetNone;
  VisQuality::Convert(name, id);
  return id;
}

std::string ScopeName(const std::string& scope) {
  return scope.empty() ? "the base definitions"
                       : "the application override " + VqmFormat::Quoted(scope);
}

Parser::EElement ElementOf(const Event& event) {
  const VisQualityElementTable::Element* entry = VisQualityElementTable::Find(event.element.View());
  return entry ? entry->element : Parser::ElementUnknown;
}
}  // namespace

bool VqmLintLater::IsLaterRule(const std::string& rule) {
  return rule == "replaced-later" || rule == "range-narrowed" || rule == "disabled-value" ||
         rule == "forced-over";
}

// The finding must come in with its label in the message: the part before the first ": " is kept,
// or the whole message when there is none. On a false return the finding is untouched, so callers
// can go on using it as an empty one.
bool VqmLintLater::JudgeValue(VisQualityToolsImpl& tools, const std::set<std::string>& disabled,
                              std::set<std::string>& silenced, VqmLintFinding& finding,
                              const std::string& rule, const std::string& name,
                              const std::string& value, const std::string& stored) {
  const VqmValueCheck::Verdict verdict = VqmValueCheck::Judge(tools, name, stored);
  if (verdict.problem.empty()) return false;
  if (disabled.count(rule)) {
    silenced.insert(rule);
    return false;
  }
  const std::string label = finding.message.substr(0, finding.message.find(": "));
  finding.rule = rule;
  finding.severity = std::string(VqmLintRules::SeverityOf(rule));
  // A preset stores its values with every "." turned into the locale's decimal separator.
  const std::string given =
      VqmFormat::Quoted(value) +
      (stored == value || rule == "forced-value"
           ? ""
           : " (stored as " + VqmFormat::Quoted(stored) +
                 " where the decimal separator is \",\": a preset turns every "
                 "\".\" into it)");
  if (rule == "forced-value") {
    finding.message = label + ": " + VqmFormat::Quoted("Value") + " " + VqmFormat::Quoted(value) +
                      " " + verdict.problem +
                      "; ApplyOverrides writes forced values after its value check and keeps it "
                      "as written (ApplyParamConditions, where the host calls it, checks it: " +
                      verdict.outcome + ")";
  } else if (rule == "range-narrowed") {
    finding.message = label + ": " + VqmFormat::Quoted(name) + " " + given + " " + verdict.problem +
                      " once a later element changes its range; when the preset is applied, " +
                      verdict.outcome;
  } else {
    finding.message = label + ": " + VqmFormat::Quoted(name) + " " + given + " " + verdict.problem +
                      "; " + verdict.outcome;
  }
  finding.attribute = rule == "forced-value" ? "Value" : name;
  finding.piece.clear();
  // Compared with the text as written, not as stored, so that no suggestion merely repeats what
  // the document already says.
  if (verdict.suggestion != value) {
    finding.Suggest(verdict.suggestion, VqmLintFinding::Suggestion::TargetValue);
  }
  return true;
}

// std::includes needs both lists sorted, which _ConditionsOf ensures. For a text with {"@4:3",
// "A=1"}, a cause with {"@4:3"} or with no conditions is implied, while one with {"A=2"} is not.
bool VqmLintLater::Implies(const Conditions& text, const Conditions& cause) {
  return std::includes(text.begin(), text.end(), cause.begin(), cause.end());
}

// A parameter without conditional mentions gives false, since _Mention stores no empty list. A
// mention that carries a RenderMode text is not implied by conditions gathered without it, so it
// makes the answer true.
bool VqmLintLater::_MayDiffer(const std::string& param, const Conditions& text) const {
  const auto mentions = _params.find(param);
  if (mentions == _params.end()) return false;
  return std::any_of(mentions->second.begin(), mentions->second.end(),
                     [&text](const Conditions& cause) { return !Implies(text, cause); });
}

// Closing tags need no event of their own: an element at depth 2 shows that the sections opened at
// depth 2 or deeper have ended, so those are popped before anything is pushed.
void VqmLintLater::_Enter(const Event& event) {
  while (!_open.empty() && _open.back().first >= event.depth) _open.pop_back();
  const VisQualityElementTable::Element* entry = VisQualityElementTable::Find(event.element.View());
  if (!entry || !entry->section) return;
  // GPU lists count here, on a section, but _ConditionsOf leaves them out for the element's own
  // attributes. A section without conditions is pushed with an empty place, which _ConditionsOf
  // skips.
  const bool conditions = !ConditionTexts(event, false, true).empty();
  _open.emplace_back(
      event.depth,
      conditions ? std::to_string(event.line) + ":" + std::to_string(event.column) : std::string());
}

VqmLintLater::Cause VqmLintLater::_Cause(const Event& event) {
  Cause cause;
  cause.order = ++_order;
  cause.line = event.line;
  cause.column = event.column;
  cause.conditions = _ConditionsOf(event, false);
  return cause;
}

VqmLintLater::Acted VqmLintLater::_Act(const Event& event) const {
  Acted acted;
  acted.line = event.line;
  acted.column = event.column;
  // The 1 stands for the "<" before the name: "Param" starting at column 5 gives 5 + 1 + 5 = 11,
  // the column just after its last letter.
  acted.endColumn = event.column + 1 + static_cast<long>(VqmUtf8::Characters(event.element.View()));
  acted.label = VqmDefinitionReading::Label(event);
  acted.conditions = _ConditionsOf(event, false);
  return acted;
}

VqmLintLater::Conditions VqmLintLater::_ConditionsOf(const Event& event, bool render) const {
  Conditions conditions = ConditionTexts(event, render, false);
  for (const auto& [depth, place] : _open) {
    // The strict comparison keeps a section from counting as its own surrounding, because _Enter
    // has already pushed it when its conditions are gathered. The "@" keeps places apart from
    // attribute texts.
    if (depth < event.depth && !place.empty()) conditions.push_back("@" + place);
  }
  // Implies relies on this order, and the set of mentions recognises equal condition lists only
  // when their texts come in the same order.
  std::sort(conditions.begin(), conditions.end());
  return conditions;
}

void VqmLintLater::Take(const Event& event, VisQualityToolsImpl& tools) {
  if (event.outcome > Observer::OutcomeLeftAlone) return;
  // _Enter comes first because the conditions gathered by the later steps depend on the open
  // sections. _Mention also sees elements that were not applied, since another reading may apply
  // them; the maps of causes below take applied ones only.
  _Enter(event);
  _Mention(event);
  if (event.outcome != Observer::OutcomeApplied) return;
  const std::string name = Value(event, "Name");
  switch (ElementOf(event)) {
    case Parser::ElementParam:
      // A parameter declared again after a DisableParam forgets that disabling, so _Replaced
      // cannot blame an element that came before the new declaration.
      _disabledBy.erase(name);
      _ranged[name] = _Cause(event);
      return;
    case Parser::ElementModifyParamRange:
    case Parser::ElementAddParamEnum:
      _ranged[name] = _Cause(event);
      return;
    case Parser::ElementDisableParam:
      _disabledBy[name] = _Cause(event);
      return;
    case Parser::ElementPresetDef:
      return _Preset(event, tools);
    case Parser::ElementDisablePreset:
      return _Removed(event, tools);
    case Parser::ElementForceParamValue:
      return _Forced(event);
    default:
      return;
  }
}

void VqmLintLater::_Mention(const Event& event) {
  switch (ElementOf(event)) {
    case Parser::ElementParam:
    case Parser::ElementModifyParamRange:
    case Parser::ElementAddParamEnum:
    case Parser::ElementDisableParam:
    case Parser::ElementForceParamValue: {
      Conditions conditions = _ConditionsOf(event, true);
      if (!conditions.empty()) _params[Value(event, "Name")].insert(std::move(conditions));
      return;
    }
    case Parser::ElementPresetDef:
    case Parser::ElementDisablePreset:
      // Counted by identifier alone, whatever the scope: a PresetDef in the base definitions and
      // one of the same preset in an override give 2, and Finish then treats both as possibly
      // replaced in another reading.
      ++_presets[PresetOf(Value(event, "Name"))];
      return;
    default:
      return;
  }
}

void VqmLintLater::_Preset(const Event& event, VisQualityToolsImpl& tools) {
  Preset preset;
  preset.acted = _Act(event);
  // _Act leaves the order at 0; _Values needs a real number here to tell whether a range change
  // came before or after this definition.
  preset.acted.order = ++_order;
  const std::string scope = event.scope.ToStdString();
  const VisQuality::PresetID id = PresetOf(Value(event, "Name"));
  // The library looks a base preset up in the override, then in the base definitions: both
  // count as built on, whichever it took.
  const std::string base = Value(event, "BasePreset");
  // Has to happen before the replacement below: a PresetDef whose BasePreset is its own name marks
  // the older definition, which then goes to _BuiltOn instead of being reported as never taking
  // effect.
  if (!base.empty()) {
    for (const std::string& in : {scope, std::string()}) {
      const auto standing = _standing.find({in, PresetOf(base)});
      if (standing != _standing.end()) standing->second.based = true;
    }
  }
  VisQualityData stored;
  const bool found = tools.GetPresetData(id, stored, ZULString(scope)) == 0;
  const VisQualityElementTable::Element* entry =
      VisQualityElementTable::Find(Parser::ElementPresetDef);
  const VqmEventAttributes attributes(event);
  preset.values.reserve(attributes.Size());
  for (std::size_t i = 0; i < attributes.Size(); ++i) {
    // Attributes that PresetDef itself reads are skipped; what remains is taken as parameter
    // values.
    if (VisQualityElementTable::Reads(*entry, attributes.Name(i))) continue;
    const ZULUnicodeString attribute(attributes.Name(i));
    const std::string name(attributes.Name(i));
    preset.values.emplace_back(name, std::string(attributes.Value(i)));
    ZULUnicodeString value;
    stored.GetValue(attribute, value);
    // The check runs now, against the ranges in force at the definition, because later elements
    // may change them. A value that already fails, has no declared parameter or could not be
    // fetched is marked unsure, and _Values then judges it under "preset-value" rather than
    // "range-narrowed".
    if (!found || tools.GetParamList().GetType(attribute) == VisQuality::ParamTypeNone ||
        !VqmValueCheck::Judge(tools, name, value.ToStdString()).problem.empty()) {
      preset.unsure.emplace(name, value.ToStdString());
    }
  }
  // try_emplace keeps a preset that already stands, so the older definition can still be examined.
  // The assignment at the end overwrites it in every case, which is also needed once _BuiltOn has
  // moved its content away.
  const auto [standing, first] = _standing.try_emplace({scope, id});
  if (!first) {
    Preset& replaced = standing->second;
    if (replaced.based) {
      _BuiltOn(replaced);
    } else if (Implies(replaced.acted.conditions, preset.acted.conditions)) {
      _Ended(
          replaced.acted, preset.acted,
          "a later PresetDef defines the preset again in " + ScopeName(scope) + " and replaces it",
          "defined again here");
    }
  }
  standing->second = std::move(preset);
}

void VqmLintLater::_Removed(const Event& event, VisQualityToolsImpl& tools) {
  const VisQuality::PresetID id = PresetOf(Value(event, "Name"));
  const auto standing = _standing.find({std::string(), id});
  // The tools have already acted, so a preset they still define was not removed and stays. The
  // lookup uses the base scope only: a preset standing in an override is not touched here.
  if (id == VisQuality::PresetNone || standing == _standing.end() || tools.IsPresetDefined(id)) {
    return;
  }
  Preset& removed = standing->second;
  const Cause by = _Cause(event);
  if (removed.based) {
    _BuiltOn(removed);
  } else if (Implies(removed.acted.conditions, by.conditions)) {
    _Ended(removed.acted, by, "a later DisablePreset removes the preset", "removed here");
  }
  // Done with or without a finding: a preset whose removal depends on further conditions gets
  // none, but it no longer stands in this reading and Finish must not judge it.
  _standing.erase(standing);
}

// Drops the values that passed the check at the definition, so each one left has an entry in
// unsure. The preset is moved from, so the caller has to overwrite or erase it afterwards.
void VqmLintLater::_BuiltOn(Preset& preset) {
  std::vector<std::pair<std::string, std::string>> values;
  for (const auto& value : preset.values) {
    if (preset.unsure.count(value.first)) values.push_back(value);
  }
  preset.values = std::move(values);
  _builtOn.push_back(std::move(preset));
}

void VqmLintLater::_Forced(const Event& event) {
  const Acted acted = _Act(event);
  const std::string scope = event.scope.ToStdString();
  // On a second forcing in the same scope, forced still refers to the older element, which is
  // compared before it is overwritten. If the later one needs conditions the older lacks, no
  // finding is made, as the older value can hold where the later element is not read.
  const auto [forced, first] = _forcedBy[scope].try_emplace(Value(event, "Name"), acted);
  if (first) return;
  if (Implies(forced->second.conditions, acted.conditions)) {
    _Ended(forced->second, acted,
           "a later ForceParamValue forces the parameter again in " + ScopeName(scope) +
               " and replaces the value",
           "forced again here");
  }
  forced->second = acted;
}

void VqmLintLater::_Ended(const Acted& ended, const Cause& by, const std::string& why,
                          const std::string& note) {
  // Recording the rule here rather than at the start means that it is listed as silenced only when
  // a finding would have been made.
  if (_disabled.count("replaced-later")) {
    _silenced.insert("replaced-later");
    return;
  }
  VqmLintFinding finding =
      _FindingAt(ended, "replaced-later", ended.label + ": never takes effect: " + why, "");
  _Note(finding, by, note);
  _found.push_back(std::move(finding));
}

VqmLintFinding VqmLintLater::_FindingAt(const Acted& acted, const std::string& rule,
                                        const std::string& message,
                                        const std::string& attribute) const {
  VqmLintFinding finding;
  finding.file = _name;
  finding.line = acted.line;
  finding.column = acted.column;
  finding.endColumn = acted.endColumn;
  finding.severity = std::string(VqmLintRules::SeverityOf(rule));
  finding.rule = rule;
  finding.message = message;
  finding.attribute = attribute;
  finding.situations = {_situation};
  return finding;
}

void VqmLintLater::_Note(VqmLintFinding& finding, const Cause& at,
                         const std::string& message) const {
  finding.notes.push_back({_name, at.line, at.column, message});
}

void VqmLintLater::Finish(VisQualityToolsImpl& tools, std::vector<VqmLintFinding>& findings,
                          std::set<Place>& taken) {
  // A preset that another PresetDef or DisablePreset names may be replaced in another reading.
  for (const auto& [key, preset] : _standing) {
    // The preset's own definition is counted too, so 1 means that no other element names it, and 2
    // or more means that another PresetDef or DisablePreset does.
    if (_presets[key.second] > 1) taken.emplace(preset.acted.line, preset.acted.column, "");
    _Values(key.first, static_cast<VisQuality::PresetID>(key.second), preset, tools, taken);
  }
  // A forced value that an element under other conditions may force again in another reading.
  for (const auto& [scope, forced] : _forcedBy) {
    for (const auto& [name, by] : forced) {
      // The element's own mention holds these same conditions and so does not count against it,
      // unless it carries a RenderMode, which only the mention includes.
      if (_MayDiffer(name, by.conditions)) taken.emplace(by.line, by.column, "");
    }
  }
  // Their values took effect in the presets built on them: only the value check judges them.
  for (const Preset& built : _builtOn) {
    taken.emplace(built.acted.line, built.acted.column, "");
    for (const auto& [name, written] : built.values) {
      if (tools.GetParamList().GetType(name) == VisQuality::ParamTypeNone) continue;
      // at cannot fail, because _BuiltOn kept only the values that have an entry in unsure.
      VqmLintFinding finding =
          _Judged(built, "preset-value", name, written, built.unsure.at(name), tools);
      if (!finding.rule.empty()) _found.push_back(std::move(finding));
    }
  }
  // Includes the findings that _Ended collected during Take. They are moved out, so the list is
  // cleared to leave no emptied findings behind.
  findings.insert(findings.end(), std::make_move_iterator(_found.begin()),
                  std::make_move_iterator(_found.end()));
  _found.clear();
}

VqmLintLater::Forcing VqmLintLater::_ForcingOf(const std::string& scope) const {
  // Forced values are written over the preset's, those of the override after the base ones.
  static const std::string kBase;
  // The result points at scope, at kBase and into _forcedBy, so it must not outlive them; kBase is
  // static for that reason. For the base scope the same map is listed twice, which does no harm,
  // since a second look finds what the first did.
  Forcing forcing;
  for (const std::string* in : {&scope, &kBase}) {
    const auto forcedIn = _forcedBy.find(*in);
    if (forcedIn != _forcedBy.end()) forcing.emplace_back(in, &forcedIn->second);
  }
  return forcing;
}

VqmLintFinding VqmLintLater::_Replaced(const Forcing& forcing, const Preset& preset,
                                       const std::string& name, const std::string& value,
                                       const std::string& stored,
                                       VisQualityToolsImpl& tools) const {
  const auto label = [&] {
    return preset.acted.label + ": " + VqmFormat::Quoted(name) + " " + VqmFormat::Quoted(value) +
           " never takes effect: ";
  };
  for (const auto& [scopeIn, forcedIn] : forcing) {
    const std::string& in = *scopeIn;
    const auto by = forcedIn->find(name);
    if (by == forcedIn->end()) continue;
    const std::string forced = tools.GetForcedParamValue(name, ZULString(in)).ToStdString();
    if (forced.empty()) continue;
    // Returns instead of trying the next scope: the first forced value found decides, so neither a
    // base value nor a disabling is blamed after it. Forcing the very value the preset stores
    // changes nothing and gives no finding.
    if (forced == stored || !Implies(preset.acted.conditions, by->second.conditions)) return {};
    VqmLintFinding finding =
        _FindingAt(preset.acted, "forced-over",
                   label() + "the forced value " + VqmFormat::Quoted(forced) + " of " +
                       ScopeName(in) + " replaces it wherever the preset is applied",
                   name);
    _Note(finding, by->second, "forced here");
    return finding;
  }
  const auto by = _disabledBy.find(name);
  // The recorded element is not enough: the parameter must still be disabled in the tools at the
  // end, and the DisableParam must be read wherever the preset is.
  if (by == _disabledBy.end() || !tools.GetParamList().IsDisabled(name) ||
      !Implies(preset.acted.conditions, by->second.conditions)) {
    return {};
  }
  VqmLintFinding finding =
      _FindingAt(preset.acted, "disabled-value",
                 label() + "the parameter is disabled and takes its disabled value", name);
  _Note(finding, by->second, "disabled here");
  return finding;
}

VqmLintFinding VqmLintLater::_Judged(const Preset& preset, const std::string& rule,
                                     const std::string& name, const std::string& written,
                                     const std::string& stored, VisQualityToolsImpl& tools) {
  VqmLintFinding judged;
  // JudgeValue takes the label from the message up to ": ", so the temporary finding carries just
  // that. The position, severity and situation come from _FindingAt afterwards.
  judged.message = preset.acted.label + ": ";
  if (!JudgeValue(tools, _disabled, _silenced, judged, rule, name, written, stored)) return {};
  VqmLintFinding finding = _FindingAt(preset.acted, judged.rule, judged.message, name);
  finding.hint = judged.hint;
  finding.suggestion = judged.suggestion;
  return finding;
}

void VqmLintLater::_CommaLocale(const Preset& preset, const std::string& name,
                                const std::string& written, VisQualityToolsImpl& tools,
                                VqmLintFinding& finding) {
  // When the process itself uses ".", its own check cannot show what happens under a comma locale,
  // so "0.5" is judged as "0,5". Other parameter types are left out.
  if (written.find('.') == std::string::npos ||
      tools.GetParamList().GetType(name) != VisQuality::ParamTypeEnum ||
      ZULSysGetLocalDecimalChar().ToStdString() != ".") {
    return;
  }
  std::string comma = written;
  std::replace(comma.begin(), comma.end(), '.', ',');
  finding = _Judged(preset, "preset-value", name, written, comma, tools);
}

void VqmLintLater::_Values(const std::string& scope, VisQuality::PresetID id, const Preset& preset,
                           VisQualityToolsImpl& tools, std::set<Place>& taken) {
  VisQualityData data;
  // Without the preset's final data there is no stored value to judge, so it gets neither findings
  // nor taken entries for its values.
  if (tools.GetPresetData(id, data, ZULString(scope)) != 0) return;
  const Forcing forcing = _ForcingOf(scope);
  for (const auto& [name, written] : preset.values) {
    const ZULUnicodeString key(name);
    if (tools.GetParamList().GetType(key) == VisQuality::ParamTypeNone) continue;
    ZULUnicodeString value;
    data.GetValue(key, value);
    const std::string stored = value.ToStdString();
    // Replacement is tested first: a value that is forced over or disabled is reported as such and
    // is not also judged against the range.
    VqmLintFinding finding = _Replaced(forcing, preset, name, written, stored, tools);
    if (finding.rule.empty()) {
      const auto ranged = _ranged.find(name);
      const bool unsure = preset.unsure.count(name) != 0;
      // A range change counts only if it came later: with the preset at order 3, a
      // ModifyParamRange at 5 qualifies, while one at 2 was already in force when _Preset ran the
      // check.
      const bool narrowed = ranged != _ranged.end() && ranged->second.order > preset.acted.order &&
                            Implies(preset.acted.conditions, ranged->second.conditions);
      if (unsure || narrowed) {
        finding = _Judged(preset, unsure ? "preset-value" : "range-narrowed", name, written, stored,
                          tools);
      }
      // With unsure false, a rule can only come from the narrowed case, so ranged is a valid
      // iterator here. An unsure value gets no note, as no later range change is needed to explain
      // it.
      if (!unsure && !finding.rule.empty()) {
        _Note(finding, ranged->second, "the range of " + VqmFormat::Quoted(name) + " changes here");
      }
      if (finding.rule.empty()) _CommaLocale(preset, name, written, tools, finding);
    }
    if (finding.rule.empty()) {
      // The value took effect in this reading, but an element under other conditions may change
      // that elsewhere; the entry names the attribute, so the preset's other values are not
      // affected.
      if (_MayDiffer(name, preset.acted.conditions)) {
        taken.emplace(preset.acted.line, preset.acted.column, name);
      }
    } else if (!_disabled.count(finding.rule)) {
      _found.push_back(std::move(finding));
    } else {
      // Reached by the findings of _Replaced, which does not look at the disabled rules;
      // JudgeValue has already dealt with them for the others.
      _silenced.insert(finding.rule);
    }
  }
}
