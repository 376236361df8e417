// VqmEditChoices: the pickers of the "vqm edit" page (render mode, graphics device, application
// override, environment variables, features and algorithms, manager version, locale) as JSON,
// and the command line of the worker process that initialises the tools with them.
//
// The choices are the options of VqmOptions that a host's situation decides; the paths, the
// settings file and the output form stay as given on the command line. In JSON:
//
//   { "mode": "static", "gpuName": null, "gpuVendorId": 32902, "gpuVendorName": null,
//     "app": "", "env": ["NAME=VALUE"], "features": ["DLSS"], "algos": [],
//     "managerVersion": 3, "locale": "de_DE.UTF-8" }
//
// null (or an empty text for the names and the locale) means "as the host reports it" or "the
// environment's". "env" may not set the dynamic loader's variables (LD_*, GCONV_PATH, LOCPATH)
// nor the graphic and catalog paths (ZULGraphicPath, ZULMsgCatalogPath), which stay as given.
// Reading a document changes only the keys it holds. Stateless; safe from any thread.
#ifndef VQM_EDIT_CHOICES_H
#define VQM_EDIT_CHOICES_H

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VqmOptions.h"

class VqmEditChoices {
 public:
  using Json = nlohmann::ordered_json;

  // The choices of options, every key present.
  static Json ToJson(const VqmOptions& options);
  // Sets the choices that document holds into options: 0, or 1 with error naming the key and
  // options untouched when a key is unknown or a value is not of its kind.
  static int Read(const Json& document, VqmOptions& options, std::string& error);
  // The arguments of "vqm COMMAND --worker" ("edit", "lsp") that set up the host as options
  // say, in the form "--name=value" so that no value can be taken for an option.
  static std::vector<std::string> WorkerArgs(const VqmOptions& options, const std::string& command);
};

#endif
