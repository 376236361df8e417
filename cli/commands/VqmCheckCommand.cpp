/*
 * Carries one quality record through the tools and gathers what happened into a JSON document,
 * which Run dumps or renders for people. Check drives the stages in a fixed order: start record,
 * overrides, parameter conditions, then the viewer. The first three alter the same data and append
 * to the same trace, so the order of the calls is the order of the steps. A TraceObserver is
 * installed for the two middle stages and turns the library's reports into steps. The rendering
 * functions read nothing but the document, so a fact has to be put there before the text can show
 * it.
 */
#include "VqmCheckCommand.h"

#include <locale>
#include <set>
#include <sstream>
#include <utility>

#include "VisQualityToolsImpl.h"
#include "VisQualityValueObserver.h"
#include "VqmExitStatus.h"
#include "VqmSession.h"
#include "VqmSuggestions.h"
#include "VqmTextTable.h"
#include "VqmValueCheck.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULVizViewer.h"

namespace {
using Json = VqmFormat::Json;

void Note(std::map<std::string, Json>& trace, const ZULUnicodeString& name, Json step) {
  // operator[] creates the entry on first use, and push_back turns its null "steps" into an array,
  // so callers need not prepare a name.
  trace[name.ToStdString()]["steps"].push_back(std::move(step));
}

// Notes in a check's trace the value steps that the tools report while it is installed: those of
// ApplyOverrides, or those of ApplyParamConditions, which changed the value or gave a new one.
class TraceObserver : public VisQualityValueObserver {
 public:
  TraceObserver(std::map<std::string, Json>& trace, bool conditions)
      : _trace(trace), _conditions(conditions), _previous(GetInstalled()) {
    // The initializer has already saved the observer in force. Installing first would save this
    // object as its own predecessor, and the destructor would then leave a dangling pointer
    // installed.
    Install(this);
  }
  ~TraceObserver() override { Install(_previous); }
  // A copy would restore the previous observer a second time when it is destroyed, perhaps over
  // one installed in the meantime.
  TraceObserver(const TraceObserver&) = delete;
  TraceObserver& operator=(const TraceObserver&) = delete;

  void ValueWritten(EStep step, const ZULUnicodeString& name, const ZULUnicodeString& value,
                    const ZULUnicodeString* before, const ZULString& overrideName) override {
    // Store overrides and forced values are noted even when they repeat the value already there,
    // as they still decide where it comes from.
    if (step == StepStoreOverride) {
      Note(_trace, name, {{"step", "store override"}, {"value", value.ToStdString()}});
    } else if (step == StepBaseForced || step == StepOverrideForced) {
      // Both kinds of forced value share one step name. The override name tells them apart: it is
      // empty for a value forced under "", and StepText tests for that.
      Note(_trace, name,
           {{"step", "forced"},
            {"override", overrideName.ToStdString()},
            {"value", value.ToStdString()}});
    } else if (!_conditions) {
      // before is dereferenced without a test here, so a report of any other step during
      // ApplyOverrides has to come with the old value.
      Note(_trace, name,
           {{"step", "corrected"}, {"value", value.ToStdString()}, {"was", before->ToStdString()}});
    } else if (!before || *before != value) {
      // Reached when there was no old value or when it differs from the new one; a value that the
      // conditions merely confirm leaves no step.
      Json noted = {{"step", step == StepDisabledValue ? "disabled value" : "corrected"},
                    {"value", value.ToStdString()}};
      // A value that is new has no "was", and readers of the trace test for the key before they
      // use it.
      if (before) noted["was"] = before->ToStdString();
      Note(_trace, name, noted);
    }
  }
  void RuleHolds(const ZULUnicodeString& name,
                 const VisQualityParamConditionList::ConditionList& rule) override {
    // This is an assignment, so when several rules are reported for one name the last one stays.
    _trace[name.ToStdString()]["rule"] = VqmFormat::RuleJson(rule);
  }

 private:
  // Belongs to the caller and has to outlive the observer.
  std::map<std::string, Json>& _trace;
  // True while ApplyParamConditions is observed, where unchanged values are dropped; false for
  // ApplyOverrides.
  const bool _conditions;
  // Put back by the destructor but not owned. Observers therefore have to be destroyed in the
  // reverse order of their creation.
  VisQualityValueObserver* const _previous;
};

// The float as the shortest decimal that reads back as it, for JSON.
double Decimal(float value) {
  // Going through text avoids the digits that widening adds: 0.1f cast to double would be dumped
  // as 0.10000000149011612, while reading "0.1" as a double gives 0.1.
  std::istringstream text(VqmFormat::Number(value));
  // A new stream takes the global C++ locale, and one with a decimal comma would misread the point
  // in "0.5".
  text.imbue(std::locale::classic());
  double decimal = 0.0;
  text >> decimal;
  return decimal;
}

// True when the viewer's call log holds a call beginning with prefix.
bool WasCalled(const ZULVizViewer& viewer, const std::string& prefix) {
  for (const std::string& call : viewer.GetCalls()) {
    // A call shorter than the prefix compares unequal. Callers end the prefix with "(" so that a
    // method whose name merely starts the same way does not match.
    if (call.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

Json Quality(float value, int level) { return {{"value", Decimal(value)}, {"level", level}}; }

const char* FilteringName(VisCustomizeShadows::Filtering::Mode mode) {
  switch (mode) {
    case VisCustomizeShadows::Filtering::Hard:
      return "Hard";
    case VisCustomizeShadows::Filtering::Soft:
      return "Soft";
    case VisCustomizeShadows::Filtering::ContactHardening:
      return "ContactHardening";
  }
  // Reached only for a value outside the enumerators. With no default label, a compiler can warn
  // when a new mode has no case.
  return "?";
}

const char* ShadowQualityName(VisCustomizeShadows::Quality::Mode mode) {
  switch (mode) {
    case VisCustomizeShadows::Quality::Low:
      return "Low";
    case VisCustomizeShadows::Quality::Medium:
      return "Medium";
    case VisCustomizeShadows::Quality::High:
      return "High";
    case VisCustomizeShadows::Quality::Ultra:
      return "Ultra";
  }
  return "?";
}

// The names of the presets that the tools answer for app.
std::vector<std::string> DefinedPresets(const VisQualityToolsImpl& tools, const ZULString& app) {
  std::vector<std::string> names;
  // Walks the numeric ids with both bounds included, so the names come out in the order of the
  // ids.
  for (int number = VisQuality::PresetNone; number <= VisQuality::PresetUserPreset10; ++number) {
    const auto id = static_cast<VisQuality::PresetID>(number);
    // A fresh record for each id, used only to ask whether the preset exists; its content is
    // thrown away.
    VisQualityData data;
    if (tools.GetPresetData(id, data, app) == 0)
      names.push_back(VisQuality::Convert(id).ToStdString());
  }
  return names;
}

// What a step of the trace is called for people.
std::string StepText(const Json& step) {
  const std::string name = step["step"];
  // Every "forced" step is noted with an "override" key, which access to a const Json requires.
  // The name is tested first, so steps without the key never get that far.
  if (name == "forced" && !step["override"].get<std::string>().empty()) {
    return "forced under " + step["override"].get<std::string>();
  }
  if (name == "corrected") return "corrected by the value check";
  return name;
}

// The source of a value for people: its last step, the value before it, the holding rule.
std::string SourceText(const Json& value) {
  const Json& steps = value["steps"];
  // back() needs at least one step in the list.
  std::string text = StepText(steps.back());
  // A recorded old value is preferred, since it is what the library saw. Otherwise the step before
  // serves: AAFactor with preset 4, store override 8 and forced 2 reads "forced under Review (was
  // 8)". When the last two steps agree, nothing is added.
  if (steps.back().contains("was")) {
    text += " (was " + steps.back()["was"].get<std::string>() + ")";
  } else if (steps.size() > 1 && steps[steps.size() - 2]["value"] != steps.back()["value"]) {
    text += " (was " + steps[steps.size() - 2]["value"].get<std::string>() + ")";
  }
  if (value.contains("rule")) {
    const std::string modifier = value["rule"]["modifier"];
    // A modifier other than hide or disable is shown under its own name rather than dropped.
    text += modifier == "hide"      ? "; hidden by rule "
            : modifier == "disable" ? "; disabled by rule "
                                    : "; modifier " + modifier + " by rule ";
    text += VqmFormat::RuleText(value["rule"]);
  }
  return text;
}
}  // namespace

const char* VqmCheckCommand::GetDescription() const {
  return "Follow a quality record from a preset through ApplyOverrides, ApplyParamConditions "
         "and ApplyQuality, with the source of each value";
}

void VqmCheckCommand::DeclareOptions(CLI::App& subcommand) {
  subcommand.add_option("--preset", _preset, "Preset the record starts from")
      ->type_name("NAME")
      ->capture_default_str();
  // Without allow_extra_args(false) a vector option would go on taking the arguments that follow
  // its value. TakeAll keeps every repetition, and _StartRecord applies the pairs in the order
  // given.
  subcommand.add_option("--set", _sets, "Value put into the record after the preset (repeatable)")
      ->type_name("PARAM=VALUE")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  DeclareStrict(subcommand, _strict);
}

int VqmCheckCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  Json document;
  const int status = Check(session, document, error);
  // On failure the message is in error and out stays untouched, so no partial document is printed.
  if (status != 0) return status;
  out = session.GetOptions().json ? VqmFormat::Dump(document) : _Render(document);
  return 0;
}

int VqmCheckCommand::Check(VqmSession& session, Json& document, std::string& error) {
  VisQuality::PresetID id = VisQuality::PresetNone;
  VisQualityData data;
  Trace trace;
  int status = _StartRecord(session, id, data, trace, error);
  if (status != 0) return status;
  // Overrides go first, so the conditions are evaluated against the values that the store and the
  // forced settings have left.
  _ApplyOverrides(session, data, trace);
  _ApplyParamConditions(*session.GetTools(), data, trace);
  document = {{"renderMode", session.GetRenderMode().name},
              {"preset", {{"name", VisQuality::Convert(id).ToStdString()}, {"id", id}}},
              {"application", session.GetOptions().app},
              {"values", _Values(*session.GetTools(), data, trace)},
              {"viewer", _ApplyQuality(session, id, data)}};
  // Filled in afterwards because it works on the finished "values", where each entry already has
  // its final value and steps.
  document["warnings"] = _Warnings(session, document["values"]);
  session.GetReading().AddTo(document);
  return 0;
}

int VqmCheckCommand::_StartRecord(VqmSession& session, VisQuality::PresetID& id,
                                  VisQualityData& data, Trace& trace, std::string& error) const {
  VisQuality::Convert(ZULUnicodeString(_preset), id);
  const std::vector<std::string> defined =
      DefinedPresets(*session.GetTools(), session.GetAppName());
  // PresetNone stands for a name that was not recognized, except when "None" itself was asked for;
  // that one goes on to the lookup below.
  if (id == VisQuality::PresetNone && _preset != "None") {
    error = "--preset: " + VqmSuggestions::Unknown("preset", _preset, defined);
    return VqmExitStatus::kUnusable;
  }
  // A valid preset name can still lack a definition in this render mode. The message then lists
  // those that have one, for example "Low, Custom" in mode gi.
  if (session.GetTools()->GetPresetData(id, data, session.GetAppName()) != 0) {
    error = "preset " + VqmFormat::PresetLabel(id) + " is not defined in render mode " +
            session.GetRenderMode().name + "; defined: " + VqmSuggestions::List(defined);
    return VqmExitStatus::kUnusable;
  }
  // The preset's values are noted before the --set pairs, so "preset" is the first step of each of
  // these names.
  for (const auto& [name, value] : data.GetValues()) {
    Note(trace, name, {{"step", "preset"}, {"value", value.ToStdString()}});
  }
  for (const std::string& pair : _sets) {
    // The split is at the first "=", so "A=b=c" sets A to "b=c" and "A=" sets it to an empty
    // value. A pair with no "=" or with no name before it is refused.
    std::size_t equal = pair.find('=');
    if (equal == 0 || equal == std::string::npos) {
      error = "--set: expected PARAM=VALUE, got \"" + pair + "\"";
      return VqmExitStatus::kUnusable;
    }
    // Written over the preset's value. An error in a later pair leaves the record partly filled,
    // but Check returns before using it.
    data.SetValue(pair.substr(0, equal), pair.substr(equal + 1));
    Note(trace, pair.substr(0, equal), {{"step", "set"}, {"value", pair.substr(equal + 1)}});
  }
  return 0;
}

void VqmCheckCommand::_ApplyOverrides(VqmSession& session, VisQualityData& data, Trace& trace) {
  // It has to be a named variable: a temporary would be destroyed at the end of this statement,
  // before ApplyOverrides runs.
  const TraceObserver observer(trace, false);
  session.GetTools()->ApplyOverrides(data, session.GetAppName());
}

void VqmCheckCommand::_ApplyParamConditions(VisQualityToolsImpl& tools, VisQualityData& data,
                                            Trace& trace) const {
  ZULListValZULUnicodeString names = tools.GetParamList().GetList("");
  // Holds the names already in the list, so that a parameter given with --set is not processed
  // twice.
  std::set<ZULUnicodeString> listed(names.begin(), names.end());
  for (const std::string& pair : _sets) {
    const ZULUnicodeString name = pair.substr(0, pair.find('='));
    // Names that the render mode does not declare are added, so that the conditions act on them
    // too. With --set DLSSMode=DLAA this is what brings the step "disabled value None" into the
    // trace.
    if (listed.insert(name).second) names.Append(name);
  }
  const TraceObserver observer(trace, true);
  for (const ZULUnicodeString& name : names) {
    // This creates an entry even for a parameter without any value; _Values later skips a name
    // that the record does not hold.
    trace[name.ToStdString()]["acceptable"] = tools.ApplyParamConditions(data, name);
  }
}

Json VqmCheckCommand::_Warnings(VqmSession& session, const Json& values) const {
  const VisQualityParamList& list = session.GetTools()->GetParamList();
  // Candidates for the "did you mean" hint on a misspelled name.
  std::vector<std::string> parameters;
  for (const ZULUnicodeString& name : list.GetList("")) parameters.push_back(name.ToStdString());
  // Final values by name, for the message about an undeclared parameter, which quotes what it
  // ended up with.
  std::map<std::string, std::string> finals;
  for (const Json& value : values) finals[value["name"].get<std::string>()] = value["value"];
  Json warnings = Json::array();
  auto warn = [&warnings](const std::string& subject, const std::string& value,
                          const std::string& source, const std::string& message) {
    warnings.push_back(
        {{"subject", subject}, {"value", value}, {"source", source}, {"message", message}});
  };
  for (const std::string& pair : _sets) {
    const std::string name = pair.substr(0, pair.find('='));
    // ParamTypeNone marks a name that this render mode does not declare. Declared ones are judged
    // in the loop over values further down.
    if (list.GetType(name) != VisQuality::ParamTypeNone) continue;
    const auto found = finals.find(name);
    // The value starts one character after the name, past the "=". _StartRecord has already
    // refused pairs without one.
    warn(name, pair.substr(name.size() + 1), "set",
         "no parameter of render mode " + std::string(session.GetRenderMode().name) +
             " is named \"" + name + "\"" + VqmSuggestions::DidYouMean(name, parameters) +
             "; ApplyParamConditions gave it its disabled value \"" +
             (found == finals.end() ? "" : found->second) + "\"");
  }
  // Every value that the preset or --set gave and that the tools kept as it was.
  for (const Json& value : values) {
    const std::string name = value["name"];
    // Undeclared names from --set have had their warning above.
    if (!value["declared"].get<bool>()) continue;
    // Ends up at the last "preset" or "set" step, so a --set value takes precedence over the
    // preset's. It points into values, which outlives the loop.
    const Json* given = nullptr;
    for (const Json& step : value["steps"]) {
      if (step["step"] == "preset" || step["step"] == "set") given = &step;
    }
    // A given value that was changed later needs no warning, as its steps tell the story:
    // CullMinPixelSize=20 corrected to 16 is skipped, while LODQuality=5, which stays 5, goes on
    // to Judge.
    if (!given || (*given)["value"] != value["value"]) continue;
    const std::string text = (*given)["value"];
    const VqmValueCheck::Verdict verdict = VqmValueCheck::Judge(*session.GetTools(), name, text);
    // An empty problem means that the text is taken as written.
    if (!verdict.problem.empty()) {
      warn(name, text, (*given)["step"],
           "\"" + text + "\" " + verdict.problem + "; " + verdict.outcome);
    }
  }
  const std::string& app = session.GetOptions().app;
  const std::set<std::string>& applications = session.GetReading().GetApplications();
  // An application with no override of its own is not an error, as the record then follows the
  // base presets and forced values. The warning is there for a misspelled name.
  if (!app.empty() && applications.count(app) == 0) {
    const std::vector<std::string> known(applications.begin(), applications.end());
    warn("--app", app, "set",
         "the definition file defines no application override \"" + app + "\"" +
             VqmSuggestions::DidYouMean(app, known) + "; it defines " +
             VqmSuggestions::List(known) + "; the base presets and forced values apply");
  }
  return warnings;
}

Json VqmCheckCommand::_Values(VisQualityToolsImpl& tools, const VisQualityData& data,
                              Trace& trace) {
  Json values = Json::array();
  auto add = [&](const ZULUnicodeString& name, bool declared) {
    ZULUnicodeString value;
    // A parameter that the record holds no value for gets no entry in the document.
    if (data.GetValue(name, value) != 0) return;
    Json& entry = trace[name.ToStdString()];
    Json item = {{"name", name.ToStdString()},
                 {"group", tools.GetParamGroup(name).ToStdString()},
                 {"declared", declared},
                 {"value", value.ToStdString()},
                 {"steps", entry["steps"]}};
    // Set only for names that _ApplyParamConditions visited, so an undeclared name that came from
    // the preset has no "acceptable".
    if (entry.contains("acceptable")) item["acceptable"] = entry["acceptable"];
    if (entry.contains("rule")) item["rule"] = entry["rule"];
    values.push_back(std::move(item));
  };
  const ZULListValZULUnicodeString& declared = tools.GetParamList().GetList("");
  // Declared parameters come first, in the order of the parameter list; the second loop adds what
  // else the record holds.
  for (const ZULUnicodeString& name : declared) add(name, true);
  const std::set<ZULUnicodeString> declaredNames(declared.begin(), declared.end());
  for (const auto& pair : data.GetValues()) {
    if (!declaredNames.count(pair.first)) add(pair.first, false);
  }
  return values;
}

Json VqmCheckCommand::_ApplyQuality(VqmSession& session, VisQuality::PresetID id,
                                    const VisQualityData& data) {
  ZULVizViewer viewer(true);
  // Set before ApplyQuality, so that the viewer is already in the state of its render mode when
  // the tools reach it.
  viewer.SetInVirtualReality(session.GetRenderMode().mode == VisQuality::RenderModeVR);
  session.GetTools()->ApplyQuality(&viewer, id, data);
  ZULSupport& support = *viewer.GetSupport();
  l_ZULSupport& letter = *support.GetLetter();
  Json notifications = Json::array();
  for (const ZULCallbackManager::Dispatch& dispatch :
       viewer.GetCallbackManager()->GetDispatched()) {
    notifications.push_back(dispatch.notification);
  }
  const VisShadowsInfo shadows = letter.GetShadowsInfo();
  // The getters return a number whether or not anything was set, so the call log decides.
  // Otherwise the viewer's initial quality would pass for one that the tools had applied.
  const bool staticSet = WasCalled(viewer, "SetStaticQuality(");
  const bool dynamicSet = WasCalled(viewer, "SetDynamicQuality(");
  return {{"inVirtualReality", viewer.IsInVirtualReality()},
          {"staticQuality",
           staticSet ? Quality(viewer.GetStaticQualityValue(), viewer.GetStaticQualityLevel())
                     : Json()},
          {"dynamicQuality",
           dynamicSet ? Quality(viewer.GetDynamicQualityValue(), viewer.GetDynamicQualityLevel())
                      : Json()},
          {"shadows",
           {{"enabled", shadows.enabled},
            {"filtering", FilteringName(shadows.filtering)},
            {"quality", ShadowQualityName(shadows.quality)}}},
          {"transparencyMode", letter.GetTransparencyInfo().mode},
          {"updatePassAlgoFlag", support.GetUpdatePassAlgoFlag()},
          {"updateSpritesMapsFlag", letter.GetUpdateSpritesMapsFlag()},
          {"infiniteEnvInvalid", support.GetInfiniteEnvInvalid()},
          {"redraws", viewer.GetRedrawCount()},
          {"notifications", notifications},
          {"calls", viewer.GetCalls()}};
}

std::string VqmCheckCommand::_Render(const Json& document) {
  const auto id = static_cast<VisQuality::PresetID>(document["preset"]["id"].get<int>());
  const std::string app = document["application"];
  std::string text = VqmTextTable::Visible("Quality record of render mode " +
                                           document["renderMode"].get<std::string>() +
                                           " from preset " + VqmFormat::PresetLabel(id) +
                                           (app.empty() ? "" : ", application " + app)) +
                     "\n";
  for (const Json& warning : document["warnings"]) {
    // Only values from the preset are marked, since the user typed the others and will recognize
    // them.
    text += VqmTextTable::Visible("warning: " + warning["subject"].get<std::string>() + "=" +
                                  warning["value"].get<std::string>() +
                                  (warning["source"] == "preset" ? " (preset)" : "") + ": " +
                                  warning["message"].get<std::string>()) +
            "\n";
  }
  VqmTextTable table;
  table.AddRow({"PARAMETER", "VALUE", "SOURCE"});
  // The two kinds are split because only declared parameters are laid out under group headings;
  // the others follow under a single line at the end.
  Json declared = Json::array();
  Json undeclared = Json::array();
  for (const Json& value : document["values"]) {
    (value["declared"].get<bool>() ? declared : undeclared).push_back(value);
  }
  for (const VqmFormat::GroupedLine& line : VqmFormat::Grouped(declared)) {
    // A line without an entry is a group heading and fills no columns.
    if (!line.entry) {
      table.AddLine(line.heading);
      continue;
    }
    // Two spaces for each level, on top of the two that Render(2) puts before every row, so a name
    // at depth 1 starts after four.
    table.AddRow({std::string(static_cast<std::size_t>(line.depth) * 2, ' ') +
                      (*line.entry)["name"].get<std::string>(),
                  (*line.entry)["value"].get<std::string>(), SourceText(*line.entry)});
  }
  if (!undeclared.empty()) table.AddLine("(not parameters of this render mode)");
  for (const Json& value : undeclared) {
    // An empty name is shown as a pair of quotes, so that the row does not look as if its name
    // were lost.
    table.AddRow(
        {"  " + (value["name"].get<std::string>().empty() ? std::string("\"\"")
                                                          : value["name"].get<std::string>()),
         value["value"].get<std::string>(), SourceText(value)});
  }
  return text + table.Render(2) + _RenderViewer(document["viewer"]);
}

std::string VqmCheckCommand::_RenderViewer(const Json& viewer) {
  auto quality = [](const Json& q) {
    // Null is what _ApplyQuality stores when the tools made no such call.
    if (q.is_null()) return std::string("(not set)");
    return "value " + VqmFormat::Number(q["value"].get<double>()) + ", level " +
           std::to_string(q["level"].get<int>());
  };
  const Json& shadows = viewer["shadows"];
  std::string notifications;
  for (const Json& name : viewer["notifications"]) {
    notifications += (notifications.empty() ? "" : ", ") + name.get<std::string>();
  }
  VqmTextTable table;
  table.AddRow({"static quality", quality(viewer["staticQuality"])});
  table.AddRow({"dynamic quality", quality(viewer["dynamicQuality"])});
  table.AddRow({"shadows", std::string(shadows["enabled"].get<bool>() ? "on" : "off") +
                               ", filtering " + shadows["filtering"].get<std::string>() +
                               ", quality " + shadows["quality"].get<std::string>()});
  table.AddRow({"transparency mode", std::to_string(viewer["transparencyMode"].get<int>())});
  // dump prints the flags as they stand in the JSON, so a number and a boolean both work here.
  table.AddRow({"recomputation", "pass algorithms " + viewer["updatePassAlgoFlag"].dump() +
                                     ", sprite maps " + viewer["updateSpritesMapsFlag"].dump() +
                                     ", infinite environment " +
                                     viewer["infiniteEnvInvalid"].dump()});
  table.AddRow({"redraws", viewer["redraws"].dump()});
  table.AddRow({"notifications", notifications.empty() ? "(none)" : notifications});
  std::string label = "calls";
  for (const Json& call : viewer["calls"]) {
    table.AddRow({label, call.get<std::string>()});
    // Only the first call carries the label, and the rest line up beneath it. With no calls there
    // is no such row at all.
    label.clear();
  }
  return std::string("\nWhat reached the viewer") +
         (viewer["inVirtualReality"].get<bool>() ? " (in virtual reality)" : "") + "\n" +
         table.Render(2);
}
