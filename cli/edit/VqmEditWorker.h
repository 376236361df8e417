// VqmEditWorker: the worker process of "vqm edit" (run as "vqm edit --worker"). It plays the
// host for one set of choices: the session has set up the host state, the worker initialises the
// tools of the render mode and then answers the server's requests, one JSON line for each JSON
// line, until its input ends:
//
//   {"op": "definitions"}  ->  {"result": {"renderMode", "definitionFile", "gpu", "application",
//                               "decimalSeparator", "parameters", "presets", "applications",
//                               "features", "algos", "envVars", "xmlErrors"}}
//   {"op": "check", "preset": "High", "values": {"Shadows": "false"}}
//                          ->  {"result": the document of "vqm check --json"}
//
// and {"error": text, "status": N} for a request that cannot be answered (N is
// VqmExitStatus::kUnusable for a mistake in the request, 1 for the library's). The parameter panel
// comes from VisQualityServicesForEditor, as a host's quality editor builds it; the check is that
// of "vqm check", with the provenance of every value. Its first line says whether it is ready:
// {"definitionFile": path} or an error. One worker per process.
#ifndef VQM_EDIT_WORKER_H
#define VQM_EDIT_WORKER_H

#include <istream>
#include <string>

#include <nlohmann/json.hpp>

#include "VqmEditFileReport.h"
#include "ZULUnicodeString.h"

class VqmSession;

class VqmEditWorker {
 public:
  using Json = nlohmann::ordered_json;

  explicit VqmEditWorker(VqmSession& session) : _session(session) {}

  // Initialises the tools, says on the file descriptor channel whether it is ready, then answers
  // each request line of in there until in ends: 0, or the exit status with error set.
  int Serve(std::istream& in, int channel, std::string& error);

 private:
  // The answer to one request line.
  Json _Answer(const std::string& line);
  Json _Definitions();
  Json _Parameter(const ZULUnicodeString& name) const;
  Json _Presets() const;
  Json _Check(const Json& request);
  // The path of the definition file that the tools read, "" when it is not on the graphic path.
  std::string _DefinitionFile() const;

  VqmSession& _session;
  VqmEditFileReport _report;
};

#endif
