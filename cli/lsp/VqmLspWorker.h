// VqmLspWorker: the worker process of "vqm lsp" (run as "vqm lsp --worker"). The session has set
// up the host state of one situation (render mode, graphics device, environment, application
// override, catalogs); the worker then reads the documents that the language server sends, one
// JSON line for each JSON line, until its input ends:
//
//   {"op": "read", "text": "<QualityDefinitions>...", "name": "VisQualityPresetDefinition.xml",
//    "path": "/project/defs/VisQualityPresetDefinition.xml"}
//     -> {"result": {"events": [...], "state": the document of "vqm show --json",
//                    "findings": [the findings of "vqm lint --format json"]}}
//
// "events" are the reports of the library's reader for every start tag and XML error, in
// document order: "line", "column", "depth", "outcome", "reason" (the words of "vqm explain"),
// "element", "attributes" (an object), "message" (the words of "vqm explain") and "label". The
// text is read by the tools' Initialize as a host reads its file, from a temporary file that
// stands under the name the render mode reads. The findings are those of the linter (VqmLinter)
// on the text under its name (which decides the render modes that read it), under the lint
// configuration found for its path (VqmLintConfig; the working folder's without one), in the
// situations that the document distinguishes, or in the worker's own when the options choose one.
// Its first line is {"ready": true}. A fresh worker per situation, because the library fixes some
// values at their first use in a process; one worker per process.
#ifndef VQM_LSP_WORKER_H
#define VQM_LSP_WORKER_H

#include <istream>
#include <string>

#include <nlohmann/json.hpp>

#include "VqmDefinitionReading.h"

class VqmSession;

class VqmLspWorker {
 public:
  using Json = nlohmann::ordered_json;

  explicit VqmLspWorker(VqmSession& session) : _session(session) {}

  // Says on channel that it is ready, then answers each request line of in there until in
  // ends: 0, or 1 with error set.
  int Serve(std::istream& in, int channel, std::string& error);

  // A report of the reader as the worker sends it.
  static Json EventJson(const VqmDefinitionReading::Event& event);

 private:
  Json _Answer(const std::string& line);
  // Reads text as the definition file of the session's render mode, and lints it as the file
  // name ("" for the render mode's file) under the configuration found for documentPath (the
  // file's path, "" for none).
  Json _Read(const std::string& text, const std::string& name, const std::string& documentPath);
  // The findings of the linter on text named name, as JSON, under the configuration found for
  // path: 0, or 1 with error set (for a configuration that cannot be used too).
  int _Lint(const std::string& text, const std::string& name, const std::string& path,
            Json& findings, std::string& error);

  VqmSession& _session;
  std::string _folder;
};

#endif
