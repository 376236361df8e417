// VqmShowCommand: "vqm show", the effective definitions of one render mode after Initialize:
// the parameter tree with types, ranges, enumeration values and their display texts, marks and
// store overrides; the presets with their values (for --app, with the base presets as fallback);
// the rules and the forced values of the declared parameters. As text grouped by parameter
// group, or as one JSON document with the keys "renderMode", "gpu", "parameters", "presets",
// "rules" and "forced".
//
// With the hidden flag --worker, the document is written on one line: the command is then a
// reading of "vqm diff" and "vqm coverage", which run it in fresh processes (VqmShowReadings).
// The worker's document also holds "applications": for each application override that the
// reading applied, {"presets": the presets that it defines, "forced": the values it forces}.
#ifndef VQM_SHOW_COMMAND_H
#define VQM_SHOW_COMMAND_H

#include <string>

#include "VisQuality.h"
#include "VisQualityData.h"
#include "VqmCommand.h"
#include "VqmFormat.h"
#include "ZULString.h"

class VisQualityToolsImpl;
class VqmSession;

class VqmShowCommand : public VqmCommand {
 public:
  const char* GetName() const override { return "show"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App& subcommand) override;
  bool NeedsTools() const override { return true; }
  bool FailsOnStoppedReading() const override { return _strict; }
  int Run(VqmSession& session, std::string& out, std::string& error) override;

  using Json = VqmFormat::Json;
  // The document of "--json" for the initialised tools of session.
  static Json Document(VqmSession& session);
  // The same for tools initialised in the session's situation (the language server reads
  // its documents so).
  static Json Document(VisQualityToolsImpl& tools, const VqmSession& session);

 private:
  // Each collects one key of the document.
  static Json _Parameters(VisQualityToolsImpl& tools, VisQuality::RenderMode mode);
  static Json _Parameter(const VisQualityParamList& list, const ZULUnicodeString& name,
                         VisQuality::RenderMode mode);
  static Json _Presets(const VisQualityToolsImpl& tools, const ZULString& app);
  // One preset of the document, from override ("" for the base presets).
  static Json _Preset(VisQuality::PresetID id, const VisQualityData& data,
                      const std::string& override);
  static Json _Rules(VisQualityToolsImpl& tools);
  static Json _Forced(VisQualityToolsImpl& tools, const ZULString& app);
  static Json _Applications(VisQualityToolsImpl& tools, const VqmSession& session);
  // Each writes one part of the document for people.
  static std::string _RenderHeader(const Json& document, const VqmSession& session);
  static std::string _RenderParameters(const Json& parameters);
  static std::string _RenderDisplayTexts(const Json& parameters);
  // The presets' values; those of names that are no parameters only with _allValues.
  std::string _RenderPresets(const Json& presets, const Json& parameters,
                             const std::string& app) const;
  static std::string _RenderRules(const Json& rules);
  static std::string _RenderForced(const Json& forced);

  bool _allValues = false;
  bool _strict = false;
  bool _worker = false;
};

#endif
