// VqmLspServer: the language server of "vqm lsp", for definition files in any editor with a
// Language Server Protocol client. It speaks JSON-RPC 2.0 over Content-Length frames
// (VqmLspMessageReader) on two file descriptors, standard input and output for the command, and
// writes nothing else there; its log goes to standard error.
//
// Lifecycle: "initialize" (its "initializationOptions" give the situation), "initialized",
// "shutdown", "exit". Documents are synchronised in full ("didOpen", "didChange", "didClose",
// "didSave"); a change with a range is refused. The situation (render mode, graphics device,
// environment, application override, catalogs) is the command line's, changed by
// "initializationOptions" and by "workspace/didChangeConfiguration" with the keys of VqmEditChoices
// and "catalogPath"; without "mode", a document is read by the first render mode that reads a file
// of its name.
//
// Each document is read by a worker process of its situation (VqmLspWorker), which reports what
// the library's reader did with every element, the effective definitions and the findings of the
// linter (VqmLinter, as "vqm lint" makes them); the answers (VqmLspAnswers) and the diagnostics
// (VqmLspDiagnostics) are made from that report and the document's text. Diagnostics are
// published a short while after the last change (kDebounce), so that typing stays smooth.
//
// Errors: a malformed frame or JSON gets a "Parse error", a message that is no JSON-RPC request
// "Invalid Request", an unknown method "Method not found", a request before "initialize"
// "Server not initialized", bad parameters "Invalid params". Nothing ends the server but "exit"
// or the end of its input. One server per process; not thread-safe.
#ifndef VQM_LSP_SERVER_H
#define VQM_LSP_SERVER_H

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VqmEditWorkerProcess.h"
#include "VqmLspAnswers.h"
#include "VqmLspMessageReader.h"
#include "VqmLspText.h"
#include "VqmOptions.h"

class VqmLspServer {
 public:
  using Json = nlohmann::ordered_json;
  using Clock = std::chrono::steady_clock;

  // How long after the last change of a document its diagnostics are made.
  static constexpr std::chrono::milliseconds kDebounce{150};
  // How many documents may be open at once; more are refused (and logged).
  static constexpr std::size_t kMaxDocuments = 256;
  // How many bytes of text the open documents may hold together; more are refused (and logged).
  static constexpr std::size_t kMaxText = 64 * 1024 * 1024;
  // How many readings one worker makes before a fresh one takes over, so that what the library
  // keeps process-wide (display texts) cannot grow without bound.
  static constexpr int kReadingsPerWorker = 200;

  // A server whose workers are executable ("vqm"), set up as options say.
  VqmLspServer(std::string executable, const VqmOptions& options);

  // Serves the client on in and out until "exit" or the end of in: 0 after "shutdown" and
  // "exit", else 1.
  int Serve(int in, int out);

  // Handles one message body; what is to be sent is then in TakeOutgoing.
  void Handle(const std::string& body);
  // Handles a frame that the reader refused.
  void Refused(const std::string& error);
  // Publishes the diagnostics that are due at now.
  void RunDue(Clock::time_point now);
  // When the next diagnostics are due; none when nothing waits.
  std::optional<Clock::time_point> NextDue() const;
  // The messages to send, in order; the list is then empty.
  std::vector<Json> TakeOutgoing();
  // Whether "exit" was received, and the exit status it gives.
  bool HasExited() const { return _exited; }
  int GetExitStatus() const { return _shutdown ? 0 : 1; }

 private:
  struct Document {
    std::string uri;
    long version = 0;
    std::unique_ptr<VqmLspText> text;
    // The worker's report of the current text (VqmLspWorker), null until it is read.
    Json reading;
    // When its diagnostics are due; none when they are published.
    std::optional<Clock::time_point> due;
  };

  // What a request about a document gives besides the document: nothing, a position, a range.
  enum EAt { AtNothing, AtPosition, AtRange };
  struct Method {
    Json (*answer)(const VqmLspAnswers::Request&);
    EAt at;
  };
  // The requests about a document, by method.
  static const std::map<std::string, Method>& _Answers();

  void _Request(const Json& id, const std::string& method, const Json& params);
  void _Notification(const std::string& method, const Json& params);
  Json _Initialize(const Json& params);
  void _DidOpen(const Json& params);
  void _DidChange(const Json& params);
  void _DidClose(const Json& params);
  // Whether the open documents, with uri holding size bytes, stay within kMaxText (else logged).
  bool _Fits(const std::string& uri, std::size_t size);
  // Takes the situation of a configuration document; false (logged) when it is refused.
  bool _Configure(const Json& settings);
  // The document that params names, or null.
  Document* _Find(const Json& params);
  // The worker's report of document's text, read now when it is not yet.
  const Json& _Reading(Document& document);
  // Reads text, named name, with the worker of the render mode; the report, or an empty object
  // with the failure logged.
  Json _Read(const std::string& mode, const std::string& text, const std::string& name);
  // The file name of the document at uri.
  static std::string _NameOf(const std::string& uri);
  // The render mode that reads the document at uri.
  std::string _ModeOf(const std::string& uri) const;
  void _Publish(Document& document);

  void _Respond(const Json& id, const Json& result);
  void _Fail(const Json& id, int code, const std::string& message);
  void _Send(const std::string& method, const Json& params);
  void _Log(const std::string& message);

  std::string _executable;
  VqmOptions _options;
  // The environment of the workers: this process's, without what the command line set.
  const std::vector<std::string> _environment;
  // The render mode chosen in the configuration; "" to go by file name.
  std::string _mode;
  bool _initialized = false;
  bool _shutdown = false;
  bool _exited = false;
  std::map<std::string, Document> _documents;
  struct Worker {
    std::unique_ptr<VqmEditWorkerProcess> process;
    int readings = 0;
  };
  std::map<std::string, Worker> _workers;
  std::vector<Json> _outgoing;
};

#endif
