#include "VqmLintSituation.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "VisQuality.h"
#include "VisQualityElementTable.h"
#include "VisQualityParamConditionList.h"
#include "VisQualityServices.h"
#include "VisQualityToolsImpl.h"
#include "VqmDefinitionReading.h"
#include "VqmLintRules.h"
#include "VqmLintText.h"
#include "ZULListValZULUnicodeString.h"

namespace {
using Observer = VisQualityParserObserver;
using Event = Observer::Event;

struct Position {
  long line;
  long column;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Value(const Event& event, const char* name) {
  ZULUnicodeString value;
  if (event.attributes) event.attributes->GetValue(name, value);
  return value.ToStdString();
}

// What a need asks of the situation, gathered from its condition texts; why says what cannot
// hold together ("" while all can).
class Demand {
 public:
  void Take(const std::string& name, const std::string& text);
  // Sets up setup to meet the demand: true; false with why (empty when a text of its own
  // cannot hold, which the checks of that text report).
  bool Meet(VqmLintSituation::Setup& setup, std::string& why) const;

 private:
  void _TakeEnvVar(ZULUnicodeString text);
  void _TakeSupport(const std::string& name, const std::string& text);
  bool _MeetDevice(VqmLintSituation::Setup& setup, std::string& why) const;
  bool _MeetVendor(VqmLintSituation::Setup& setup, std::string& why) const;
  void _Label(VqmLintSituation::Setup& setup, const std::string& part) const;

  std::vector<std::string> _gpus;
  std::vector<std::string> _vendors;
  // Variables that must be set (to a value, or to any: "1"), and those that must not.
  std::map<std::string, std::set<std::string>> _set;
  std::set<std::string> _unset;
  // For "MandatoryFeature" and "MandatoryAlgo": the names that must be supported, and not.
  std::map<std::string, std::set<std::string>> _supported;
  std::map<std::string, std::set<std::string>> _unsupported;
  std::optional<int> _min;
  std::optional<int> _max;
  std::string _why;
};

// The entries of a "GPUs" or "GPUVendors" list as the reader compares them.
std::vector<std::string> GPUEntries(const std::string& text) {
  ZULUnicodeString list(text);
  list.Strip();
  list.ToLower();
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, list, ',');
  std::vector<std::string> result;
  for (const ZULUnicodeString& entry : entries) result.push_back(entry.ToStdString());
  return result;
}

bool Lists(const std::vector<std::string>& lists, const std::string& entry) {
  return std::all_of(lists.begin(), lists.end(), [&](const std::string& list) {
    const std::vector<std::string> entries = GPUEntries(list);
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
  });
}

std::string Listed(const std::vector<std::string>& texts) {
  std::string listed;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    listed += (i == 0 ? "" : i + 1 == texts.size() ? " and " : ", ") + Quoted(texts[i]);
  }
  return listed;
}

void Demand::Take(const std::string& name, const std::string& text) {
  if (name == "GPUs") {
    _gpus.push_back(text);
  } else if (name == "GPUVendors") {
    _vendors.push_back(text);
  } else if (name == "EnvVar") {
    _TakeEnvVar(text);
  } else if (name == "MandatoryFeature" || name == "MandatoryAlgo") {
    _TakeSupport(name, text);
  } else if (name == "UVTMinVersion" || name == "UVTMaxVersion") {
    int bound = 0;
    if (!ZULUnicodeString(text).ConvertToNum(&bound, "%d")) return;
    std::optional<int>& kept = name == "UVTMinVersion" ? _min : _max;
    const bool tighter = !kept || (name == "UVTMinVersion" ? bound > *kept : bound < *kept);
    if (tighter) kept = bound;
  }
}

// As the reader tests it: "!NAME" (not set), "NAME=VALUE", "NAME!=VALUE" (not set to it), or
// "NAME" (set).
void Demand::_TakeEnvVar(ZULUnicodeString text) {
  text.Strip();
  const std::string t = text.ToStdString();
  if (t.empty()) return;
  if (t[0] == '!') {
    _unset.insert(t.substr(1));
    return;
  }
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] == '=') {
      _set[t.substr(0, i)].insert(t.substr(i + 1));
      return;
    }
    if (t[i] != '!') {
      ++i;
    } else if (i + 1 < t.size() && t[i + 1] == '=') {
      return;  // not set at all meets "NAME!=VALUE"
    } else {
      i += 2;
    }
  }
  _set[t];
}

void Demand::_TakeSupport(const std::string& name, const std::string& text) {
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, text, ';');
  for (const ZULUnicodeString& entry : entries) {
    const std::string e = entry.ToStdString();
    if (e.empty()) continue;
    if (e[0] == '!') {
      _unsupported[name].insert(e.substr(1));
    } else {
      _supported[name].insert(e);
    }
  }
}

bool Demand::Meet(VqmLintSituation::Setup& setup, std::string& why) const {
  if (!_MeetDevice(setup, why) || !_MeetVendor(setup, why)) return false;
  for (const auto& [variable, values] : _set) {
    if (variable.empty()) return false;
    if (values.size() > 1 || _unset.count(variable)) {
      why = Quoted("EnvVar") + " asks for " + Quoted(variable) + " both " +
            (values.size() > 1 ? "set to " + Listed({values.begin(), values.end()})
                               : "set and not set");
      return false;
    }
    const std::string value = values.empty() ? "1" : *values.begin();
    setup.options.env.push_back(variable + "=" + value);
    _Label(setup, "EnvVar " + variable + "=" + value);
  }
  for (const auto& [name, names] : _supported) {
    for (const std::string& entry : names) {
      const auto unsupported = _unsupported.find(name);
      if (unsupported != _unsupported.end() && unsupported->second.count(entry)) {
        why = Quoted(name) + " asks for " + Quoted(entry) + " both supported and not";
        return false;
      }
      (name == "MandatoryFeature" ? setup.options.features : setup.options.algos).push_back(entry);
      _Label(setup, name + " " + entry);
    }
  }
  if (_min && _max && *_min > *_max) {
    why = "no manager version is at least " + std::to_string(*_min) + " and at most " +
          std::to_string(*_max);
    return false;
  }
  if (_min || _max) {
    setup.options.managerVersion = _min ? *_min : *_max;
    _Label(setup, "manager version " + std::to_string(*setup.options.managerVersion));
  }
  return true;
}

bool Demand::_MeetDevice(VqmLintSituation::Setup& setup, std::string& why) const {
  if (_gpus.empty()) return true;
  for (const std::string& device : GPUEntries(_gpus.front())) {
    if (device.empty() || !Lists(_gpus, device)) continue;
    setup.options.gpuName = device;
    _Label(setup, "GPUs " + device);
    return true;
  }
  if (_gpus.size() > 1) why = "the GPUs lists " + Listed(_gpus) + " name no device in common";
  return false;
}

bool Demand::_MeetVendor(VqmLintSituation::Setup& setup, std::string& why) const {
  if (_vendors.empty()) return true;
  for (const auto& vendor : VisQualityElementTable::kVendorWords) {
    if (!Lists(_vendors, std::string(vendor.word))) continue;
    setup.options.gpuVendorId = vendor.id;
    _Label(setup, "GPUVendors " + std::string(vendor.word));
    return true;
  }
  const bool each = std::all_of(_vendors.begin(), _vendors.end(), [](const std::string& list) {
    return std::any_of(std::begin(VisQualityElementTable::kVendorWords),
                       std::end(VisQualityElementTable::kVendorWords),
                       [&](const auto& vendor) { return Lists({list}, std::string(vendor.word)); });
  });
  if (each) why = "the GPUVendors lists " + Listed(_vendors) + " name no vendor in common";
  return false;
}

void Demand::_Label(VqmLintSituation::Setup& setup, const std::string& part) const {
  setup.label += (setup.label.empty() ? "" : ", ") + part;
}

// The checks of one reading by one render mode, made as the reports come.
class Checker {
 public:
  Checker(VqmDefinitionReading& reading, const std::string& name, const std::string& situation,
          const std::set<std::string>& disabled, const std::set<std::pair<long, long>>& watched,
          std::vector<VqmLintFinding>& findings, std::vector<VqmLintSituation::Skip>& skipped)
      : _reading(reading),
        _name(name),
        _situation(situation),
        _disabled(disabled),
        _watched(watched),
        _findings(findings),
        _skipped(skipped) {}

  void Take(const Event& event);
  // Adds the findings held back until the whole reading is known.
  void Finish();

 private:
  // A finding on a name not declared at its point, held back: a name that only a Param skipped
  // in this situation declares is the document's own conditional parameter, not a mistake.
  struct Undeclared {
    VqmLintFinding finding;
    std::string name;
  };

  // Keeps the section stack in step with the start tag of event.
  void _Enter(const Event& event);
  // The conditions under which the element of event applies: those of its own and the
  // enclosing sections that carry any.
  std::string _Context(const Event& event) const;
  void _AddUndeclared(const Event& event, const std::string& rule, const std::string& name,
                      const std::string& message);
  VqmLintFinding& _Add(const Event& event, const std::string& rule, const std::string& message);
  void _Note(VqmLintFinding& finding, const Position& at, const std::string& message) const;
  void _Applied(const Event& event);
  void _CheckPreset(const Event& event);
  void _CheckPresetValues(const Event& event, VisQuality::PresetID id);
  void _CheckRule(const Event& event);
  void _CheckRangeChange(const Event& event);
  bool _IsDeclared(const std::string& name) const;

  VqmDefinitionReading& _reading;
  const std::string& _name;
  const std::string& _situation;
  const std::set<std::string>& _disabled;
  const std::set<std::pair<long, long>>& _watched;
  std::vector<VqmLintFinding>& _findings;
  std::vector<VqmLintSituation::Skip>& _skipped;
  // Where the findings of disabled rules go: nowhere.
  VqmLintFinding _discarded;
  // Where each parameter or group, and each preset of a scope, was first defined.
  std::map<std::string, Position> _declared;
  std::map<std::tuple<std::string, int, std::string>, Position> _presets;
  std::vector<Undeclared> _undeclared;
  std::set<std::string> _skippedParams;
  // The sections being read, with their depth and their own conditions ("" for none).
  std::vector<std::pair<int, std::string>> _open;
  // The column of each skipped section's start tag, by line.
  std::map<long, long> _sections;
};

void Checker::Take(const Event& event) {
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
  if (event.outcome <= Observer::OutcomeLeftAlone) _Enter(event);
  if (event.outcome == Observer::OutcomeApplied) return _Applied(event);
  // Unknown elements are the text pass's: it sees those of skipped sections too.
  if (event.reason == Observer::ReasonUnknownElement) return;
  const auto [rule, message] = VqmLintSituation::RuleAndMessage(event);
  if (rule.empty()) return;
  VqmLintFinding& finding = _Add(event, rule, message);
  if (event.reason == Observer::ReasonRedefined) {
    auto first = _declared.find(event.text.ToStdString());
    if (first != _declared.end()) _Note(finding, first->second, "first defined here");
  } else if (event.reason == Observer::ReasonScopeReset) {
    finding.endColumn = event.column + 2 + static_cast<long>(event.element.ToStdString().size());
    auto section = _sections.find(event.sectionLine);
    _Note(finding, {event.sectionLine, section != _sections.end() ? section->second : 0},
          "the skipped section starts here");
  }
}

void Checker::Finish() {
  for (Undeclared& held : _undeclared) {
    if (_declared.count(held.name) || !_skippedParams.count(held.name)) {
      _findings.push_back(std::move(held.finding));
    }
  }
  _undeclared.clear();
}

void Checker::_Enter(const Event& event) {
  while (!_open.empty() && _open.back().first >= event.depth) _open.pop_back();
  const VisQualityElementTable::Element* entry =
      VisQualityElementTable::Find(event.element.ToStdString());
  if (!entry || !entry->section) return;
  std::string conditions;
  for (const char* name : {"EnvVar", "MandatoryFeature", "MandatoryAlgo", "UVTMinVersion",
                           "UVTMaxVersion", "GPUs", "GPUVendors"}) {
    ZULUnicodeString value;
    if (event.attributes && event.attributes->GetValue(name, value) >= 0) {
      conditions = std::to_string(event.line) + ":" + std::to_string(event.column);
    }
  }
  _open.emplace_back(event.depth, conditions);
}

std::string Checker::_Context(const Event& event) const {
  std::string context;
  for (const auto& [depth, conditions] : _open) {
    if (depth < event.depth && !conditions.empty()) context += conditions + " ";
  }
  for (std::string_view name : VisQualityElementTable::kConditionAttributes) {
    context += std::string(name) + "=" + Value(event, std::string(name).c_str()) + " ";
  }
  return context + "RenderMode=" + Value(event, "RenderMode");
}

void Checker::_AddUndeclared(const Event& event, const std::string& rule, const std::string& name,
                             const std::string& message) {
  if (_disabled.count(rule)) return;
  VqmLintFinding& finding = _Add(event, rule, message);
  _undeclared.push_back({std::move(finding), name});
  _findings.pop_back();
}

VqmLintFinding& Checker::_Add(const Event& event, const std::string& rule,
                              const std::string& message) {
  if (_disabled.count(rule)) return _discarded = VqmLintFinding();
  VqmLintFinding finding;
  finding.file = _name;
  finding.line = event.line;
  finding.column = event.column;
  if (!event.element.IsEmpty()) {
    finding.endColumn = event.column + 1 + static_cast<long>(event.element.ToStdString().size());
  }
  finding.severity = std::string(VqmLintRules::SeverityOf(rule));
  finding.rule = rule;
  finding.message = message;
  finding.situations = {_situation};
  _findings.push_back(std::move(finding));
  return _findings.back();
}

void Checker::_Note(VqmLintFinding& finding, const Position& at, const std::string& message) const {
  finding.notes.push_back({_name, at.line, at.column, message});
}

bool Checker::_IsDeclared(const std::string& name) const {
  return _reading.GetTools()->GetParamList().GetType(name) != VisQuality::ParamTypeNone;
}

void Checker::_Applied(const Event& event) {
  const VisQualityElementTable::Element* entry =
      VisQualityElementTable::Find(event.element.ToStdString());
  switch (entry ? entry->element : VisQualityParser::ElementUnknown) {
    case VisQualityParser::ElementParam:
    case VisQualityParser::ElementParamGroup:
      _declared.emplace(Value(event, "Name"), Position{event.line, event.column});
      return;
    case VisQualityParser::ElementPresetDef:
      return _CheckPreset(event);
    case VisQualityParser::ElementDisableParamIf:
    case VisQualityParser::ElementHideParamIf:
      return _CheckRule(event);
    case VisQualityParser::ElementModifyParamRange:
    case VisQualityParser::ElementAddParamEnum:
      return _CheckRangeChange(event);
    case VisQualityParser::ElementForceParamValue: {
      const std::string name = Value(event, "Name");
      if (_IsDeclared(name)) return;
      _AddUndeclared(
          event, "undeclared-name", name,
          VqmDefinitionReading::Label(event) + ": " + Quoted("Name") + " " + Quoted(name) +
              " names no parameter declared at this point; the forced value is kept for a "
              "name that nothing reads");
      return;
    }
    default:
      return;
  }
}

void Checker::_CheckPreset(const Event& event) {
  const std::string name = Value(event, "Name");
  VisQuality::PresetID id = VisQuality::PresetNone;
  VisQuality::Convert(name, id);
  const std::string scope = event.scope.ToStdString();
  const auto first = _presets.emplace(std::make_tuple(scope, static_cast<int>(id), _Context(event)),
                                      Position{event.line, event.column});
  if (!first.second) {
    VqmLintFinding& finding = _Add(
        event, "redefinition",
        VqmDefinitionReading::Label(event) + ": the preset " + Quoted(name) +
            " is defined again in " +
            (scope.empty() ? "the base definitions" : "the application override " + Quoted(scope)) +
            "; this definition replaces the first");
    _Note(finding, first.first->second, "first defined here");
  }
  _CheckPresetValues(event, id);
}

void Checker::_CheckPresetValues(const Event& event, VisQuality::PresetID id) {
  VisQualityToolsImpl* tools = _reading.GetTools();
  VisQualityData stored;
  if (tools->GetPresetData(id, stored, ZULString(event.scope.ToStdString())) != 0) return;
  const VisQualityElementTable::Element* entry =
      VisQualityElementTable::Find(VisQualityParser::ElementPresetDef);
  const std::string label = VqmDefinitionReading::Label(event);
  const unsigned int count = event.attributes->GetLength();
  for (unsigned int i = 0; i < count; ++i) {
    ZULUnicodeString attribute;
    if (event.attributes->GetNameAt(i, attribute) < 0) continue;
    if (VisQualityElementTable::Reads(*entry, attribute.ToStdString())) continue;
    if (!_IsDeclared(attribute.ToStdString())) {
      _AddUndeclared(
          event, "preset-value", attribute.ToStdString(),
          label + ": " + Quoted(attribute.ToStdString()) +
              " names no parameter declared at this point; the value is stored, no parameter "
              "reads it");
      continue;
    }
    ZULUnicodeString value;
    stored.GetValue(attribute, value);
    VisQualityData checked;
    checked.SetValue(attribute, value);
    if (!tools->CheckParamValue(checked, attribute)) continue;
    ZULUnicodeString corrected;
    checked.GetValue(attribute, corrected);
    _Add(event, "preset-value",
         label + ": " + Quoted(attribute.ToStdString()) + " " + Quoted(value.ToStdString()) +
             " is not a value of its parameter; the value check makes it " +
             Quoted(corrected.ToStdString()));
  }
}

void Checker::_CheckRule(const Event& event) {
  const std::string label = VqmDefinitionReading::Label(event);
  ZULListValZULUnicodeString keys;
  VisQualityServices::ComputeListFromString(keys, Value(event, "Key"), ';');
  for (const ZULUnicodeString& key : keys) {
    if (key.IsEmpty() || _IsDeclared(key.ToStdString())) continue;
    _AddUndeclared(event, "undeclared-name", key.ToStdString(),
                   label + ": " + Quoted("Key") + " entry " + Quoted(key.ToStdString()) +
                       " names no parameter declared at this point");
  }
  VisQualityParamConditionList conditions;
  conditions.AddConditions(Value(event, "Condition"), VisQualityUI::ModifierDisable);
  for (const auto& condition : conditions[0].conditions) {
    const std::string compared = condition.param.ToStdString();
    if (_IsDeclared(compared)) continue;
    _AddUndeclared(
        event, "undeclared-name", compared,
        label + ": " + Quoted("Condition") + " compares " + Quoted(compared) +
            ", which names no parameter declared at this point; its value compares as \"\"");
  }
}

void Checker::_CheckRangeChange(const Event& event) {
  const std::string name = Value(event, "Name");
  const std::string range = Value(event, "Range");
  const VisQuality::ParamType type = _reading.GetTools()->GetParamList().GetType(name);
  const std::string label = VqmDefinitionReading::Label(event);
  switch (type) {
    case VisQuality::ParamTypeBool:
    case VisQuality::ParamTypeText:
    case VisQuality::ParamTypeGroup:
      _Add(event, "range-on-type",
           label + ": " + Quoted(name) + " is of the type " +
               Quoted(VisQuality::Convert(type).ToStdString()) +
               ", which ignores ranges; nothing changes");
      return;
    case VisQuality::ParamTypeEnum:
      if (!VqmLintText::ReadsAsBounds(range)) return;
      _Add(event, "range-on-type",
           label + ": " + Quoted("Range") + " " + Quoted(range) +
               " reads as bounds, but the enumeration " + Quoted(name) +
               " takes it as the one value " + Quoted(range));
      return;
    default:
      return;
  }
}
}  // namespace

std::vector<VqmLintSituation::Setup> VqmLintSituation::Situations(
    const VqmOptions& options, const std::vector<Need>& needs,
    std::vector<Contradiction>& contradictions) {
  Setup baseline{"baseline", options, {}};
  baseline.options.gpuName = "No device";
  baseline.options.gpuVendorId = 0;
  std::vector<Setup> setups = {baseline};
  std::map<std::string, std::size_t> labels = {{baseline.label, 0}};
  for (const Need& need : needs) {
    Demand demand;
    for (const auto& [name, text] : need.conditions) demand.Take(name, text);
    Setup setup{"", baseline.options, {}};
    std::string why;
    if (!demand.Meet(setup, why)) {
      if (!why.empty()) contradictions.push_back({need, why});
      continue;
    }
    if (setup.label.empty()) setup.label = baseline.label;
    const auto found = labels.emplace(setup.label, setups.size());
    if (found.second) setups.push_back(setup);
    setups[found.first->second].places.emplace_back(need.line, need.column);
  }
  return setups;
}

int VqmLintSituation::Read(const std::string& path, const std::string& name,
                           const std::string& label, const std::set<std::string>& disabled,
                           const std::set<std::pair<long, long>>& watched,
                           std::vector<VqmLintFinding>& findings, std::vector<Skip>& skipped,
                           std::string& error) {
  for (const VqmRenderModes::Entry* mode : VqmDefinitionReading::ModesOf(name)) {
    const std::string situation = mode->name + (label.empty() ? "" : ", " + label);
    VqmDefinitionReading reading;
    Checker checker(reading, name, situation, disabled, watched, findings, skipped);
    // Nothing is kept: each report is checked as it comes.
    const int status = reading.Read(path, *mode, error, [&checker](const Event& event) {
      checker.Take(event);
      return false;
    });
    if (status != 0) return status;
    checker.Finish();
  }
  return 0;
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
