// VqmLspWorker: the worker process of "vqm lsp" (run as "vqm lsp --worker"). The session has set
// up the host state of one situation (render mode, graphics device, environment, application
// override, catalogs); the worker then reads the documents that the language server sends, one
// JSON line answering each JSON line (after the lines of the findings), until its input ends:
//
//   {"op": "read", "length": 18, "name": "VisQualityPresetDefinition.xml",
//    "path": "/project/defs/VisQualityPresetDefinition.xml",
//    "key": "the server's name for this text", "report": false}
//   followed by the text itself, "length" bytes as they are (no JSON string: a document is long,
//   and escaping it and reading it back would cost more than the reading)
//     -> one line {"finding": ...} for each finding of "vqm lint --format json"
//        (VqmLintFindingLines), then {"result": {"findings": their number}}
//   {"op": "report", "key": ...}
//     -> one line {"event": ...} for each report of the reader, then
//        {"result": {"events": their number, "state": the document of "vqm show --json"}}
//
// The findings are those of the linter (VqmLinter) on the text under its name (which decides the
// render modes that read it), in the situations that the document distinguishes, or in the
// worker's own when the options choose one. "report" asks for how the library read the text of
// key: the events are the reports of the library's reader for every start tag and XML error, in
// document order: "line", "column", "depth", "outcome", "reason" (the words of "vqm explain"),
// "element", "attributes" (an object), "message" (the words of "vqm explain") and "label"; the
// text is read by the tools' Initialize as a host reads its file. A "read" with "report": true
// answers the report too (the lines of the findings, then those of the events), beside the number
// of findings. The findings are under the lint
// configuration found for "path" (VqmLintConfig; the working folder's without one).
//
// The text is read once: when the linter reads in this process, its reading by the session's
// render mode is the one reported (its tools are kept, and the effective definitions made of them
// when a report is first asked for); otherwise the report's reading is made when it is first asked
// for. A length above the server's kMaxText ends the worker with an error, as its input can then
// not be followed. The worker keeps what it read of the last kKept texts; a "report" of a key it
// does not keep (an older text, or one that a worker before it read) is answered {"missing": true},
// and the server then reads the text again. Its first line is {"ready": true}. A fresh worker per
// situation, because the library fixes some values at their first use in a process; one worker
// per process.
#ifndef VQM_LSP_WORKER_H
#define VQM_LSP_WORKER_H

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VisQualityToolsImpl.h"
#include "VqmDefinitionReading.h"
#include "ZULAdopted.h"

class VqmSession;

class VqmLspWorker {
 public:
  using Json = nlohmann::ordered_json;

  // How many texts the worker keeps what it read of.
  static constexpr std::size_t kKept = 4;

  explicit VqmLspWorker(VqmSession& session) : _session(session) {}

  // Says on channel that it is ready, then answers each request line read from the descriptor in
  // until it ends: 0, or 1 with error set.
  int Serve(int in, int channel, std::string& error);

  // A report of the reader as the worker sends it.
  static Json EventJson(const VqmDefinitionReading::Event& event);

 private:
  // What the worker keeps of one text.
  struct Kept {
    std::string key;
    std::string text;
    std::string name;
    // Whether the report's reading was made: the reader's reports, and the tools read until the
    // effective definitions are made of them (state).
    bool read = false;
    std::vector<VqmDefinitionReading::Event> events;
    ZULAdopted<VisQualityToolsImpl> tools;
    Json state;
  };

  // The answer to request, whose text (of a "read") followed it.
  Json _Answer(const Json& request, std::string text);
  // Lints text as the file name ("" for the render mode's file) under the configuration found for
  // documentPath (the file's path, "" for none), keeping what the worker read of it under key;
  // with report, the answer also holds the report.
  Json _Read(std::string text, const std::string& name, const std::string& documentPath,
             const std::string& key, bool report);
  // The report of kept, read now when it was not read yet, its effective definitions made now
  // when they were not made yet.
  Json _Report(Kept& kept);
  // Writes text into the worker's folder under the name that the session's render mode reads:
  // its path, or "" with error set.
  std::string _Write(const std::string& text, std::string& error) const;

  VqmSession& _session;
  std::string _folder;
  // Where the answers go.
  int _channel = -1;
  // The texts read last, the newest at the back.
  std::deque<Kept> _kept;
};

#endif
