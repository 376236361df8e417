/*
 * Builds one JSON document of the definitions in effect and prints it as a single line for other
 * commands, as formatted JSON, or as text tables. The collecting methods read the tools and the
 * session; the _Render methods work from the finished JSON, with a few settings beside it. A key
 * that is added or left out while collecting therefore has to be matched where it is rendered. The
 * parameters, rules and forced values walk the same parameter list, so they share its order.
 */
#include "VqmShowCommand.h"

#include <cstddef>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "VisQualityData.h"
#include "VisQualityGPUIdentity.h"
#include "VisQualityNLSServices.h"
#include "VisQualityRepository.h"
#include "VisQualityServicesForEditor.h"
#include "VisQualityToolsImpl.h"
#include "VqmJson.h"
#include "VqmSession.h"
#include "VqmSuggestions.h"
#include "VqmTextTable.h"

namespace {
using Json = VqmFormat::Json;

// The tools report bounds as double for both kinds of range. This test and the next decide whether
// they are kept as whole numbers or as reals; a type in neither group gets no range keys.
bool IsIntRanged(VisQuality::ParamType type) {
  return type == VisQuality::ParamTypeInt || type == VisQuality::ParamTypeIntSlider;
}

bool IsRealRanged(VisQuality::ParamType type) {
  return type == VisQuality::ParamTypeReal || type == VisQuality::ParamTypeRealSlider ||
         type == VisQuality::ParamTypePercent;
}

Json Bounds(double min, double max) { return {{"min", min}, {"max", max}}; }
Json Bounds(int min, int max) { return {{"min", min}, {"max", max}}; }

std::string BoundsText(const Json& bounds) {
  // Null stands for a parameter without a range. get<double> also converts whole-number bounds, so
  // the results of both Bounds overloads can be shown.
  if (bounds.is_null()) return "";
  return VqmFormat::Number(bounds["min"].get<double>()) + "-" +
         VqmFormat::Number(bounds["max"].get<double>());
}

// The enumeration values as a range text, or their number when that text would be long.
std::string ValuesText(const Json& values) {
  std::string text;
  for (const Json& value : values) {
    if (!text.empty()) text += ";";
    text += value["value"].get<std::string>();
  }
  const std::size_t kLongest = 50;
  // The separators count towards the 50 characters: Low, High and Ultra give Low;High;Ultra with
  // 14, shown in full, while a text of 51 gives way to the number of values.
  return text.size() <= kLongest ? text : std::to_string(values.size()) + " values";
}

// disabledValue, override and overrideLocked are read only behind the test that tells they exist:
// _Parameter leaves them out otherwise, and a const JSON object must not be indexed by a missing
// key. A parameter disabled at 0 and hidden gives "disabled (0), hidden".
std::string MarksText(const Json& parameter) {
  std::string marks;
  auto add = [&marks](const std::string& mark) { marks += (marks.empty() ? "" : ", ") + mark; };
  if (parameter["disabled"].get<bool>()) {
    const std::string value = parameter["disabledValue"].get<std::string>();
    add(value.empty() ? "disabled" : "disabled (" + value + ")");
  }
  if (parameter["hidden"].get<bool>()) add("hidden");
  if (parameter["expanded"].get<bool>()) add("expanded");
  if (parameter["mergedWithPresets"].get<bool>()) add("merged with presets");
  if (parameter["link"] != "NoLink") add("link " + parameter["link"].get<std::string>());
  if (parameter.contains("override")) {
    add("override " + parameter["override"].get<std::string>() +
        (parameter["overrideLocked"].get<bool>() ? " (locked)" : ""));
  }
  return marks;
}

// The names that byApp holds for app.
const std::set<std::string>& NamesOf(const std::map<std::string, std::set<std::string>>& byApp,
                                     const std::string& app) {
  // A reference is returned, so the empty set has to outlive the call.
  static const std::set<std::string> kNone;
  const auto found = byApp.find(app);
  return found == byApp.end() ? kNone : found->second;
}

std::string Indent(int depth) { return std::string(static_cast<std::size_t>(depth) * 2, ' '); }
}  // namespace

const char* VqmShowCommand::GetDescription() const {
  return "Show the effective definitions of the render mode after Initialize: parameters, "
         "presets, rules and forced values";
}

void VqmShowCommand::DeclareOptions(CLI::App& subcommand) {
  subcommand.add_flag("--all-values", _allValues,
                      "Also list the preset values of names that are no parameters (\"\", Name, "
                      "BasePreset, ...), which the definition format stores in every preset");
  DeclareStrict(subcommand, _strict);
  // The readings of "vqm diff" and "vqm coverage"; not for users.
  subcommand.add_flag("--worker", _worker)->group("");
}

int VqmShowCommand::Run(VqmSession& session, std::string& out, std::string&) {
  Json document = Document(session);
  if (_worker) {
    document["applications"] = _Applications(*session.GetTools(), session);
    // This branch comes first, so --worker wins over --json. An indent of -1 adds no line breaks,
    // and bytes that are not valid UTF-8 are replaced, where the default handler would throw.
    out = document.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    return 0;
  }
  if (session.GetOptions().json) {
    out = VqmFormat::Dump(document);
    return 0;
  }
  out = _RenderHeader(document, session) + _RenderParameters(document["parameters"]) +
        _RenderDisplayTexts(document["parameters"]) +
        _RenderPresets(document["presets"], document["parameters"], session.GetOptions().app) +
        _RenderRules(document["rules"]) + _RenderForced(document["forced"]);
  return 0;
}

VqmShowCommand::Json VqmShowCommand::Document(VqmSession& session) {
  return Document(*session.GetTools(), session);
}

// Takes the tools apart from the session, so a caller can pass other tools while the application,
// render mode and reading still come from the session.
VqmShowCommand::Json VqmShowCommand::Document(VisQualityToolsImpl& tools,
                                              const VqmSession& session) {
  const ZULString app = session.GetAppName();
  ZULUnicodeString gpuName, gpuVendor;
  VisQualityGPUIdentity::Identify(gpuName, gpuVendor);
  Json document = {{"renderMode", session.GetRenderMode().name},
                   {"gpu", {{"name", gpuName.ToStdString()}, {"vendor", gpuVendor.ToStdString()}}},
                   {"parameters", _Parameters(tools, session.GetRenderMode().mode)},
                   {"presets", _Presets(tools, app)},
                   {"rules", _Rules(tools)},
                   {"forced", _Forced(tools, app)}};
  session.GetReading().AddTo(document);
  return document;
}

Json VqmShowCommand::_Parameters(VisQualityToolsImpl& tools, VisQuality::RenderMode mode) {
  const VisQualityParamList& list = tools.GetParamList();
  Json parameters = Json::array();
  for (const ZULUnicodeString& name : list.GetList("")) {
    parameters.push_back(_Parameter(list, name, mode));
  }
  return parameters;
}

Json VqmShowCommand::_Parameter(const VisQualityParamList& list, const ZULUnicodeString& name,
                                VisQuality::RenderMode mode) {
  const VisQuality::ParamType type = list.GetType(name);
  Json parameter = {{"name", name.ToStdString()},
                    {"group", list.GetGroup(name).ToStdString()},
                    {"type", VqmFormat::TypeName(type)}};
  // A ranged parameter with a disabled value and an override reaches 13 keys, so 16 leaves room.
  VqmJson::Reserve(parameter, 16);
  if (IsIntRanged(type) || IsRealRanged(type)) {
    double min = 0.0, max = 0.0, softMin = 0.0, softMax = 0.0;
    list.GetRange(name, min, max);
    list.GetSoftRange(name, softMin, softMax);
    if (IsIntRanged(type)) {
      // The cast cuts fractions towards zero, 2.9 to 2, and needs bounds that fit an int.
      parameter["range"] = Bounds(static_cast<int>(min), static_cast<int>(max));
      parameter["softRange"] = Bounds(static_cast<int>(softMin), static_cast<int>(softMax));
    } else {
      parameter["range"] = Bounds(min, max);
      parameter["softRange"] = Bounds(softMin, softMax);
    }
  }
  if (type == VisQuality::ParamTypeEnum) {
    Json values = Json::array();
    for (const ZULUnicodeString& value : list.GetEnumValues(name)) {
      values.push_back(
          {{"value", value.ToStdString()},
           {"text", VisQualityNLSServices::GetParamNLSValue(name, value).ToStdString()}});
    }
    parameter["values"] = std::move(values);
  }
  ZULUnicodeString disabledValue;
  // The call also fills disabledValue, which is stored just for a disabled parameter; MarksText
  // relies on that pairing.
  parameter["disabled"] = VisQualityServicesForEditor::IsParamDisabled(name, mode, disabledValue);
  if (parameter["disabled"].get<bool>()) parameter["disabledValue"] = disabledValue.ToStdString();
  parameter["hidden"] = list.IsHidden(name);
  parameter["expanded"] = list.IsGroupExpanded(name);
  parameter["mergedWithPresets"] = list.IsRangeMergedWithPresets(name);
  parameter["link"] = VqmFormat::LinkName(list.GetDynamicLinkedToStaticMode(name));
  ZULUnicodeString override;
  if (VisQualityServicesForEditor::IsParamOverrideSet(name, mode, override)) {
    parameter["override"] = override.ToStdString();
    parameter["overrideLocked"] = VisQualityRepository::GetParamOverrideLock(name) != 0;
  }
  return parameter;
}

Json VqmShowCommand::_Presets(const VisQualityToolsImpl& tools, const ZULString& app) {
  Json presets = Json::array();
  for (int number = VisQuality::PresetNone; number <= VisQuality::PresetUserPreset10; ++number) {
    const auto id = static_cast<VisQuality::PresetID>(number);
    VisQualityData data;
    // A number for which the tools return nonzero is passed over, so the list holds only presets
    // with data, in the order of their ids.
    if (tools.GetPresetData(id, data, app) != 0) continue;
    VisQualityData base;
    // A preset counts as the application's own if the base has none of that id or holds other
    // data; base is compared only when reading it succeeded. An application preset equal to the
    // base is therefore listed as a base one, with an empty override.
    const bool fromApp = !app.IsEmpty() && (tools.GetPresetData(id, base, "") != 0 || base != data);
    presets.push_back(_Preset(id, data, fromApp ? app.ToStdString() : ""));
  }
  return presets;
}

Json VqmShowCommand::_Preset(VisQuality::PresetID id, const VisQualityData& data,
                             const std::string& override) {
  Json values = Json::object();
  VqmJson::Reserve(values, static_cast<std::size_t>(data.GetNbValues()));
  for (const auto& [name, value] : data.GetValues())
    VqmJson::Append(values, name.ToStdString(), value.ToStdString());
  return {{"name", VisQuality::Convert(id).ToStdString()},
          {"id", static_cast<int>(id)},
          {"override", override},
          {"values", std::move(values)}};
}

Json VqmShowCommand::_Rules(VisQualityToolsImpl& tools) {
  Json rules = Json::array();
  for (const ZULUnicodeString& name : tools.GetParamList().GetList("")) {
    const VisQualityParamConditionList* conditions = tools.GetParamConditions(name);
    // conditions may be null, which the loop tests before it asks for the size. Each condition
    // becomes an entry of its own, so a parameter with three of them appears three times.
    for (unsigned int i = 0; conditions && i < conditions->Size(); ++i) {
      Json rule = VqmFormat::RuleJson((*conditions)[i]);
      rule["parameter"] = name.ToStdString();
      rules.push_back(std::move(rule));
    }
  }
  return rules;
}

// The result has an entry for the base under the empty name and, with an application, a second one
// under its name, even if nothing is forced there. A parameter whose value is empty is left out.
Json VqmShowCommand::_Forced(VisQualityToolsImpl& tools, const ZULString& app) {
  Json forced = Json::object();
  std::vector<ZULString> overrides = {ZULString("")};
  if (!app.IsEmpty()) overrides.push_back(app);
  for (const ZULString& override : overrides) {
    Json values = Json::object();
    for (const ZULUnicodeString& name : tools.GetParamList().GetList("")) {
      const ZULUnicodeString& value = tools.GetForcedParamValue(name, override);
      if (!value.IsEmpty()) VqmJson::Append(values, name.ToStdString(), value.ToStdString());
    }
    VqmJson::Append(forced, override.ToStdString(), std::move(values));
  }
  return forced;
}

// Goes by the names that the reading holds for each application, not by the parameter list or the
// span of preset ids as _Forced and _Presets do. The presets thus come in the order of their
// names, not of their ids.
Json VqmShowCommand::_Applications(VisQualityToolsImpl& tools, const VqmSession& session) {
  const VqmReadingReport& reading = session.GetReading();
  Json applications = Json::object();
  for (const std::string& name : reading.GetApplications()) {
    const ZULString app(name);
    Json presets = Json::array();
    std::set<int> ids;
    for (const std::string& preset : NamesOf(reading.GetPresetNames(), name)) {
      VisQuality::PresetID id = VisQuality::PresetNone;
      VisQualityData data;
      VisQuality::Convert(preset, id);
      // id begins as PresetNone, which marks a name without a preset. Should two names convert to
      // one id, insert refuses the second and it is dropped. insert stands last so that an id is
      // noted only if its data could be read.
      if (id != VisQuality::PresetNone && tools.GetPresetData(id, data, app) == 0 &&
          ids.insert(id).second) {
        presets.push_back(_Preset(id, data, name));
      }
    }
    Json forced = Json::object();
    for (const std::string& forcedName : NamesOf(reading.GetForcedNames(), name)) {
      // _Forced walks the parameter list, but these names come from the reading and need not be
      // declared, so names without a type are passed over.
      if (tools.GetParamList().GetType(forcedName) == VisQuality::ParamTypeNone) continue;
      const ZULUnicodeString& value = tools.GetForcedParamValue(forcedName, app);
      if (!value.IsEmpty()) VqmJson::Append(forced, forcedName, value.ToStdString());
    }
    VqmJson::Append(applications, name,
                    Json{{"presets", std::move(presets)}, {"forced", std::move(forced)}});
  }
  return applications;
}

std::string VqmShowCommand::_RenderHeader(const Json& document, const VqmSession& session) {
  const VqmRenderModes::Entry& mode = session.GetRenderMode();
  VqmTextTable table;
  table.AddRow({"Render mode",
                std::string(mode.name) + " (" + mode.className + ", " + mode.definitionFile + ")"});
  table.AddRow({"GPU", document["gpu"]["name"].get<std::string>() + ", vendor \"" +
                           document["gpu"]["vendor"].get<std::string>() + "\""});
  if (!session.GetOptions().app.empty()) table.AddRow({"Application", session.GetOptions().app});
  return table.Render(0);
}

std::string VqmShowCommand::_RenderParameters(const Json& parameters) {
  VqmTextTable table;
  table.AddRow({"NAME", "TYPE", "RANGE", "SOFT RANGE", "MARKS"});
  for (const VqmFormat::GroupedLine& line : VqmFormat::Grouped(parameters)) {
    // A line without an entry is a heading, and its entry must not be dereferenced.
    if (!line.entry) {
      table.AddLine(line.heading);
      continue;
    }
    const Json& parameter = *line.entry;
    // value falls back to this null, which BoundsText turns into an empty cell. Enumerations show
    // their values under RANGE and leave SOFT RANGE empty, as _Parameter gives them no range.
    const Json none;
    table.AddRow({Indent(line.depth) + parameter["name"].get<std::string>(),
                  parameter["type"].get<std::string>(),
                  parameter.contains("values") ? ValuesText(parameter["values"])
                                               : BoundsText(parameter.value("range", none)),
                  BoundsText(parameter.value("softRange", none)), MarksText(parameter)});
  }
  return table.RenderSection("Parameters");
}

std::string VqmShowCommand::_RenderDisplayTexts(const Json& parameters) {
  VqmTextTable table;
  for (const Json& parameter : parameters) {
    if (!parameter.contains("values")) continue;
    std::string name = parameter["name"];
    for (const Json& value : parameter["values"]) {
      table.AddRow({name, value["value"].get<std::string>(), value["text"].get<std::string>()});
      // Clearing the name after the first row groups the values: a parameter with three values
      // shows its name once, with two blank cells below.
      name.clear();
    }
  }
  return table.RenderSection("Enumeration values");
}

std::string VqmShowCommand::_RenderPresets(const Json& presets, const Json& parameters,
                                           const std::string& app) const {
  std::set<std::string> names;
  for (const Json& parameter : parameters) names.insert(parameter["name"].get<std::string>());
  std::set<std::string> left;
  VqmTextTable table;
  for (const Json& preset : presets) {
    const auto id = static_cast<VisQuality::PresetID>(preset["id"].get<int>());
    const std::string override = preset["override"];
    table.AddLine(VqmFormat::PresetLabel(id) + (override.empty() ? "" : "  [" + override + "]"));
    for (const auto& item : preset["values"].items()) {
      const std::string name = item.key().empty() ? std::string("\"\"") : item.key();
      // The test uses the raw key, not the quoted form that stands for an empty name. left is a
      // set, so a name is noted once even if ten presets store it.
      if (!_allValues && names.count(item.key()) == 0) {
        left.insert(name);
        continue;
      }
      table.AddRow({"  " + name, item.value().get<std::string>()});
    }
  }
  std::string note;
  // With --all-values nothing is put into left, so the note that recommends the flag is not
  // printed then.
  if (!left.empty()) {
    note = "  (values of names that are no parameters left out: " +
           VqmTextTable::Visible(VqmSuggestions::List({left.begin(), left.end()})) +
           "; --all-values shows them)\n";
  }
  return table.RenderSection(app.empty() ? "Presets"
                                         : "Presets of " + app + " (else the base presets)") +
         note;
}

std::string VqmShowCommand::_RenderRules(const Json& rules) {
  VqmTextTable table;
  for (const Json& rule : rules) {
    table.AddRow({rule["parameter"].get<std::string>(), rule["modifier"].get<std::string>(),
                  VqmFormat::RuleText(rule)});
  }
  return table.RenderSection("Rules");
}

std::string VqmShowCommand::_RenderForced(const Json& forced) {
  VqmTextTable table;
  // The empty key holds the base values and is shown as (base). An override without forced values
  // adds no row.
  for (const auto& override : forced.items()) {
    for (const auto& item : override.value().items()) {
      table.AddRow({item.key(), item.value().get<std::string>(),
                    override.key().empty() ? "(base)" : override.key()});
    }
  }
  return table.RenderSection("Forced values");
}
