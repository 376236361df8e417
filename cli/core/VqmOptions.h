// VqmOptions: the options that every vqm command accepts, as the user gave them.
//
// Filled by the command line parser (VqmApp) and read by the session (VqmSession), which turns
// them into host state before the quality library is used. An option that was not given is an
// empty optional (or an empty list), so that a given empty text stays distinguishable from none.
// A plain value type. A command that runs vqm anew (the editor's workers, the readings of diff
// and coverage) passes the options on as arguments, in an environment without the variables
// that the session set from them.
#ifndef VQM_OPTIONS_H
#define VQM_OPTIONS_H

#include <optional>
#include <string>
#include <vector>

struct VqmOptions {
  // The render mode name: "static", "dynamic", "vr" or "gi".
  std::string mode = "static";
  // Directories (separated by ":") for "ZULGraphicPath" and "ZULMsgCatalogPath".
  std::optional<std::string> graphicPath;
  std::optional<std::string> catalogPath;
  // The graphics device the host reports: name, PCI vendor identifier, vendor name.
  std::optional<std::string> gpuName;
  std::optional<unsigned int> gpuVendorId;
  std::optional<std::string> gpuVendorName;
  // Rendering features and algorithms the graphics layer supports.
  std::vector<std::string> features;
  std::vector<std::string> algos;
  // The host's visual quality manager version that "UVTMinVersion"/"UVTMaxVersion" test.
  std::optional<int> managerVersion;
  // "NAME=VALUE" pairs put into the environment before the library is used.
  std::vector<std::string> env;
  // The application override name; "" for the base definitions.
  std::string app;
  // A JSON file with the settings store and the setting controller's state.
  std::optional<std::string> settings;
  // The locale of the process (setlocale(LC_ALL, ...)); the environment's when not given.
  std::optional<std::string> locale;
  // Whether the output is one JSON document instead of text for people.
  bool json = false;
  // The arguments after "--against" (vqm diff: the options of the second situation), none when
  // it is not given.
  std::optional<std::vector<std::string>> against;

  // The arguments that give these options (but --json) to another vqm command, each in the form
  // "--name=value" so that no value can be taken for an option.
  std::vector<std::string> ToArguments() const;
  // The environment of this process without the variables that a session set from these
  // options (the --env names; LC_ALL for --locale), for a vqm run anew with other options.
  std::vector<std::string> ChildEnvironment() const;
};

#endif
