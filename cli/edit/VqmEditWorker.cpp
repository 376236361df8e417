/*
 * Serves an editing page: reads requests as lines of JSON and writes one JSON line back for each,
 * until the input ends or a write fails. Serve must open the session's tools first, because the
 * answers read parameters, groups and presets through that session. _Answer then picks the work by
 * the request's "op": _Definitions gathers parameters and presets into one document, while _Check
 * turns the page's choices into command-line arguments for VqmCheckCommand. A request that is
 * refused becomes a reply with "error" and "status", so the loop carries on with the next line.
 */
#include "VqmEditWorker.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "VisQualityGPUIdentity.h"
#include "VisQualityNLSServices.h"
#include "VisQualityServicesForEditor.h"
#include "VisQualityToolsImpl.h"
#include "VqmCheckCommand.h"
#include "VqmEditWorkerProcess.h"
#include "VqmExitStatus.h"
#include "VqmFormat.h"
#include "VqmJson.h"
#include "VqmSession.h"
#include "ZULEnvironment.h"

namespace {
using Json = VqmEditWorker::Json;

// How the page shows a parameter of type: "bool", "int", "real", "enum", "group" or "text";
// "other" for a type that it cannot edit.
const char* Kind(VisQuality::ParamType type) {
  // Slider variants fold into their plain kind and a percentage counts as real. _Parameter
  // compares these strings to choose between ranges and enum values, so a renamed kind must change
  // there too.
  switch (type) {
    case VisQuality::ParamTypeBool:
      return "bool";
    case VisQuality::ParamTypeInt:
    case VisQuality::ParamTypeIntSlider:
      return "int";
    case VisQuality::ParamTypeReal:
    case VisQuality::ParamTypeRealSlider:
    case VisQuality::ParamTypePercent:
      return "real";
    case VisQuality::ParamTypeEnum:
      return "enum";
    case VisQuality::ParamTypeGroup:
      return "group";
    case VisQuality::ParamTypeText:
      return "text";
    default:
      return "other";
  }
}

// The range and soft range of an integer or real parameter, in the editor services' form.
template <typename T>
void AddRanges(const ZULUnicodeString& name, VisQuality::RenderMode mode, Json& parameter) {
  // Starting at zero means that a bound the services leave unset is sent as 0, not as an
  // indeterminate value.
  T min = 0, max = 0, softMin = 0, softMax = 0;
  VisQualityServicesForEditor::GetParamRange(name, mode, min, max);
  VisQualityServicesForEditor::GetParamSoftRange(name, mode, softMin, softMax);
  parameter["range"] = {{"min", min}, {"max", max}};
  parameter["softRange"] = {{"min", softMin}, {"max", softMax}};
}

Json Error(const std::string& text, int status) { return {{"error", text}, {"status", status}}; }

}  // namespace

// Returns 0 at the end of the input, the status of OpenTools if that fails, or 1 if a write fails;
// error has a text in the last case.
int VqmEditWorker::Serve(std::istream& in, int channel, std::string& error) {
  int status = 0;
  _report.Collect([&] { status = _session.OpenTools(error); });
  if (status != 0) {
    VqmEditWorkerProcess::WriteLine(channel, Error(error, status));
    return status;
  }
  // This line goes out before any request is read, so the first line tells the other side whether
  // the tools opened: it holds either "definitionFile" or "error".
  bool written = VqmEditWorkerProcess::WriteLine(channel, {{"definitionFile", _DefinitionFile()}});
  std::string line;
  // Testing written first matters: after a failed write, getline could otherwise block on input
  // that nobody will send.
  while (written && std::getline(in, line))
    written = VqmEditWorkerProcess::WriteLine(channel, _Answer(line));
  if (!written) {
    error = "the server went away";
    return 1;
  }
  return 0;
}

Json VqmEditWorker::_Answer(const std::string& line) {
  const Json request = VqmJson::Parse(line);
  std::string op;
  // op stays empty for anything but an object with a text "op", and so ends as an unknown request.
  // The order of the tests counts, as a const object cannot insert a missing key and get would
  // throw on a value that is not a string.
  if (request.is_object() && request.contains("op") && request["op"].is_string()) {
    op = request["op"].get<std::string>();
  }
  if (op == "definitions") return {{"result", _Definitions()}};
  if (op == "check") return _Check(request);
  return Error("unknown request", VqmExitStatus::kUnusable);
}

Json VqmEditWorker::_Definitions() {
  const VisQuality::RenderMode mode = _session.GetRenderMode().mode;
  ZULUnicodeString gpuName, gpuVendor;
  VisQualityGPUIdentity::Identify(gpuName, gpuVendor);
  Json parameters = Json::array();
  for (const ZULUnicodeString& name : VisQualityServicesForEditor::GetParamList(mode)) {
    parameters.push_back(_Parameter(name));
  }
  Json document = {{"renderMode", _session.GetRenderMode().name},
                   {"definitionFile", _DefinitionFile()},
                   {"gpu", {{"name", gpuName.ToStdString()}, {"vendor", gpuVendor.ToStdString()}}},
                   {"application", _session.GetOptions().app},
                   {"decimalSeparator", ZULSysGetLocalDecimalChar().ToStdString()},
                   {"parameters", parameters},
                   {"presets", _Presets()}};
  // update replaces keys that already exist, so a report key with the same name as one above would
  // win.
  document.update(_report.ToJson());
  _session.GetReading().AddTo(document);
  return document;
}

Json VqmEditWorker::_Parameter(const ZULUnicodeString& name) const {
  using Services = VisQualityServicesForEditor;
  const VisQuality::RenderMode mode = _session.GetRenderMode().mode;
  const VisQuality::ParamType type = Services::GetParamType(name, mode);
  const std::string kind = Kind(type);
  // The editor services name no group; the tools' list places each parameter in its group.
  Json parameter = {{"name", name.ToStdString()},
                    {"group", _session.GetTools()->GetParamGroup(name).ToStdString()},
                    {"type", VqmFormat::TypeName(type)},
                    {"kind", kind}};
  // The fullest case is a disabled number with an override: 4 keys so far, 2 ranges and 8 more
  // below make 14, within the 16 reserved.
  VqmJson::Reserve(parameter, 16);
  if (kind == "int") AddRanges<int>(name, mode, parameter);
  if (kind == "real") AddRanges<double>(name, mode, parameter);
  if (kind == "enum") {
    Json values = Json::array();
    for (const ZULUnicodeString& value : Services::GetParamEnumValues(name, mode)) {
      values.push_back(
          {{"value", value.ToStdString()},
           {"text", VisQualityNLSServices::GetParamNLSValue(name, value).ToStdString()}});
    }
    parameter["values"] = std::move(values);
  }
  ZULUnicodeString disabledValue;
  const bool disabled = Services::IsParamDisabled(name, mode, disabledValue);
  parameter["disabled"] = disabled;
  // This key exists only for a disabled parameter, and "override" below only where one is set, so
  // an absent key differs from an empty text.
  if (disabled) parameter["disabledValue"] = disabledValue.ToStdString();
  parameter["hidden"] = Services::IsParamHidden(name, mode);
  parameter["expanded"] = Services::IsGroupExpanded(name, mode);
  parameter["mergedWithPresets"] = Services::IsParamRangeMergedWithPreset(name, mode);
  parameter["link"] = VqmFormat::LinkName(Services::GetDynamicLinkedToStaticMode(name, mode));
  parameter["rangeShortHelp"] = Services::GetParamRangeShortHelp(name, mode).ToStdString();
  ZULUnicodeString override;
  if (Services::IsParamOverrideSet(name, mode, override)) {
    parameter["override"] = override.ToStdString();
  }
  return parameter;
}

Json VqmEditWorker::_Presets() const {
  Json presets = Json::array();
  // The upper bound is inclusive; a preset numbered after it would not be listed until the bound
  // moves.
  for (int number = VisQuality::PresetNone; number <= VisQuality::PresetUserPreset10; ++number) {
    const auto id = static_cast<VisQuality::PresetID>(number);
    VisQualityData data;
    // A preset without data is skipped, so a position in the array need not match the "id".
    if (_session.GetTools()->GetPresetData(id, data, _session.GetAppName()) != 0) continue;
    Json values = Json::object();
    VqmJson::Reserve(values, static_cast<std::size_t>(data.GetNbValues()));
    for (const auto& [name, value] : data.GetValues()) {
      VqmJson::Append(values, name.ToStdString(), value.ToStdString());
    }
    presets.push_back({{"name", VisQuality::Convert(id).ToStdString()},
                       {"id", number},
                       {"label", VqmFormat::PresetLabel(id)},
                       {"values", std::move(values)}});
  }
  return presets;
}

Json VqmEditWorker::_Check(const Json& request) {
  if (!request.contains("preset") || !request["preset"].is_string() ||
      !request.contains("values") || !request["values"].is_object()) {
    return Error("a check needs a preset name and an object of values", VqmExitStatus::kUnusable);
  }
  // CLI11 takes the arguments last first.
  std::vector<std::string> args = {"--preset=" + request["preset"].get<std::string>()};
  for (const auto& item : request["values"].items()) {
    // Numbers and booleans are refused, not converted, and one such value rejects the whole
    // request.
    if (!item.value().is_string())
      return Error("the value of " + item.key() + " is not a text", VqmExitStatus::kUnusable);
    // Only the first "=" ends the option's name. Values {"a": "1", "b": "2"} with preset P give
    // --preset=P, --set=a=1, --set=b=2, and the reversal below puts --set=b=2 in front.
    args.push_back("--set=" + item.key() + "=" + item.value().get<std::string>());
  }
  std::reverse(args.begin(), args.end());
  // A fresh parser and command for each request keep options from an earlier check out of this
  // one.
  CLI::App app;
  VqmCheckCommand check;
  check.DeclareOptions(app);
  try {
    app.parse(args);
  } catch (const CLI::ParseError& e) {
    return Error(e.what(), VqmExitStatus::kUnusable);
  }
  std::string error;
  Json document;
  // The document is sent only on status 0; otherwise the reply carries just the error text and the
  // check's own status.
  const int status = check.Check(_session, document, error);
  if (status != 0) return Error(error, status);
  return {{"result", document}};
}

// Gives an empty text when the lookup fails, so "definitionFile" is present in the replies even
// then.
std::string VqmEditWorker::_DefinitionFile() const {
  char path[PATH_MAX];
  if (ZULGetFilePathFromOfficialVariable("ZULGraphicPath", _session.GetRenderMode().definitionFile,
                                         path, sizeof(path)) != 0) {
    return "";
  }
  return path;
}
