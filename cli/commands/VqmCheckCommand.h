// VqmCheckCommand: "vqm check", one quality record followed through the tools as a host uses
// them. The record starts from a preset (--preset, for --app with the base presets as fallback)
// and the values given with --set; ApplyOverrides and then ApplyParamConditions for every
// parameter act on it, and ApplyQuality hands it to a viewer stand-in.
//
// Each value comes with its history, the steps that wrote it in the order in which they win:
// the preset, --set, a correction by the value check (with the old value), a store override,
// a value forced under "" or under the application override, the disabled value of a name that
// the render mode does not define; and with the rule that disables or hides it, when one holds.
// The steps after --set are those the library reports to its value observer as it takes them.
// The viewer part shows what reached the viewer, its support and letter.
#ifndef VQM_CHECK_COMMAND_H
#define VQM_CHECK_COMMAND_H

#include <map>
#include <string>
#include <vector>

#include "VisQualityData.h"
#include "VqmCommand.h"
#include "VqmFormat.h"

class VisQualityToolsImpl;
class VqmSession;

class VqmCheckCommand : public VqmCommand {
 public:
  using Json = VqmFormat::Json;

  const char* GetName() const override { return "check"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App& subcommand) override;
  bool NeedsTools() const override { return true; }
  bool FailsOnStoppedReading() const override { return _strict; }
  int Run(VqmSession& session, std::string& out, std::string& error) override;
  // The document that Run writes as JSON; a status as for Run.
  int Check(VqmSession& session, Json& document, std::string& error);

 private:
  // Parameter name to its steps ({"step", "value", ...}) and its holding rule ("rule").
  using Trace = std::map<std::string, Json>;

  // Fills data from the preset and the --set values; a status as for Run.
  int _StartRecord(VqmSession& session, VisQuality::PresetID& id, VisQualityData& data,
                   Trace& trace, std::string& error) const;
  // Runs ApplyOverrides on data, noting the steps that the library reports.
  static void _ApplyOverrides(VqmSession& session, VisQualityData& data, Trace& trace);
  // Runs ApplyParamConditions for every parameter, noting corrections and holding rules.
  void _ApplyParamConditions(VisQualityToolsImpl& tools, VisQualityData& data, Trace& trace) const;
  // Applies data to a viewer stand-in and describes what it received.
  static Json _ApplyQuality(VqmSession& session, VisQuality::PresetID id,
                            const VisQualityData& data);
  // The warnings about the values of the preset and of --set and about the application
  // override that the library does not take as probably meant: {"subject", "value", "source"
  // ("preset" or "set"), "message"} each.
  Json _Warnings(VqmSession& session, const Json& values) const;
  // The final values with their group and trace, declared parameters first.
  static Json _Values(VisQualityToolsImpl& tools, const VisQualityData& data, Trace& trace);
  // The document for people.
  static std::string _Render(const Json& document);
  static std::string _RenderViewer(const Json& viewer);

  std::string _preset = "Custom";
  std::vector<std::string> _sets;
  bool _strict = false;
};

#endif
