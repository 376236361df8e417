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
// Each document is read by a worker process of its situation (VqmLspWorker), which answers the
// findings of the linter (VqmLinter, as "vqm lint" makes them, under the configuration found
// beside the file) for the diagnostics (VqmLspDiagnostics), and keeps its report of what the
// library's reader did with every element and of the effective definitions: the first request
// about the text asks the worker that read it for that report (or, when that worker is gone, has
// the text read again with its report), and the answers (VqmLspAnswers) are made from the report
// and the document's text. Diagnostics are
// published a short while after the last change (kDebounce), so that typing stays smooth.
//
// Readings run on threads of their own, one for each busy worker (at most kMaxWorkers), so that
// the server goes on answering while a worker reads: a request about a document that is read
// already is answered at once, one about a document being read when its reading comes. The
// server itself stays on one thread; a reading thread only talks to its worker, and hands its
// answer back through a pipe that the server's loop waits on beside its input. A reading of a
// text that has changed meanwhile is dropped and the new text is read. A reading that fails
// (the worker ends, is killed, refuses the document, or outlasts its timeout) is published as
// one diagnostic on the document's first line that says so and why; the next change (or
// configuration) reads it again. A reading of a text that a newer change replaced, or of a
// document that is closed, is stopped at once (its worker is killed), so that it holds no worker
// for the timeout. "shutdown" is answered once the requests before it are, and what comes after
// it is read only then.
//
// Errors: a malformed frame or JSON gets a "Parse error", a message that is no JSON-RPC request
// "Invalid Request", an unknown method "Method not found", a request before "initialize"
// "Server not initialized", bad parameters "Invalid params". Nothing ends the server but "exit"
// or the end of its input. One server per process; its calls come from one thread.
#ifndef VQM_LSP_SERVER_H
#define VQM_LSP_SERVER_H

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "VqmEditWorkerProcess.h"
#include "VqmLintFinding.h"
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
  // How many workers may read at once: two, so that one stuck reading (up to the worker's
  // timeout) holds up no other document.
  static constexpr std::size_t kMaxWorkers = 2;
  // How long a worker may take to start or to read a document, in milliseconds.
  static constexpr int kWorkerTimeout = 30000;

  // A server whose workers are executable ("vqm"), set up as options say, each given
  // workerTimeout milliseconds to start or to read a document.
  VqmLspServer(std::string executable, const VqmOptions& options,
               int workerTimeout = kWorkerTimeout);
  // Stops the workers that still read, and waits for their threads.
  ~VqmLspServer();
  VqmLspServer(const VqmLspServer&) = delete;
  VqmLspServer& operator=(const VqmLspServer&) = delete;

  // Serves the client on in and out until "exit" or the end of in: 0 after "shutdown" and
  // "exit", else 1.
  int Serve(int in, int out);

  // Handles one message body; what is to be sent is then in TakeOutgoing.
  void Handle(const std::string& body);
  // Handles a frame that the reader refused.
  void Refused(const std::string& error);
  // Publishes the diagnostics that are due at now, or starts their reading.
  void RunDue(Clock::time_point now);
  // Takes the readings that have ended: their answers and diagnostics are then to be sent.
  void TakeReadings();
  // A descriptor that becomes readable when a reading has ended.
  int GetReadingsReady() const { return _wake[0]; }
  // When the next diagnostics are due; none when nothing waits.
  std::optional<Clock::time_point> NextDue() const;
  // A message's body, serialized, in pieces written one after another.
  using Message = std::vector<std::string>;
  // The messages to send, in order; the list is then empty.
  std::vector<Message> TakeOutgoing();
  // Whether "exit" was received, and the exit status it gives.
  bool HasExited() const { return _exited; }
  int GetExitStatus() const { return _shutdown ? 0 : 1; }

 private:
  // A request that waits for the reading of its document.
  struct Waiting {
    Json id;
    std::string method;
    // What the request gives besides the document (VqmLspAnswers::Request).
    VqmLspText::Position position;
    VqmLspText::Position end;
    bool includeDeclaration = true;
    std::string newName;
    Json options = Json::object();
  };
  struct Document {
    std::string uri;
    long version = 0;
    std::shared_ptr<const VqmLspText> text;
    // Names the text among all texts of the server (_revisions): the reading of an older one is
    // dropped.
    unsigned long revision = 0;
    // The worker's answer about the current text (VqmLspWorker), null until it is read:
    // {"findings": their number}, with "events" and "state" once its report is had;
    // {"failure": why} when the reading failed.
    Json reading;
    // The findings of the reading, as the worker sent them.
    std::vector<VqmLintFinding> findings;
    // The worker process (Worker::serial) that read the text and keeps its report.
    unsigned long readBy = 0;
    // When its diagnostics are due; none when they are published or wait for the reading.
    std::optional<Clock::time_point> due;
    // Whether the diagnostics are published when the reading comes.
    bool publish = false;
    // Whether a reading of the current text runs or waits for a worker.
    bool asked = false;
    std::vector<Waiting> waiting;
  };
  // A worker process of one render mode and what reads with it.
  struct Worker {
    std::string mode;
    // The options of its situation, taken when it was made.
    VqmOptions options;
    // The configuration it was started in (_configuration); an older one is not used again.
    unsigned long configuration = 0;
    std::unique_ptr<VqmEditWorkerProcess> process;
    // Names the running process among all the server started (_serials); 0 before the first.
    unsigned long serial = 0;
    int readings = 0;
    // The reading in progress, while busy: of the text revision of uri; with its report (report),
    // asked of the worker's kept reading first (kept).
    bool busy = false;
    std::string uri;
    unsigned long revision = 0;
    bool report = false;
    bool kept = false;
    // Set to stop the reading in progress (the worker is then killed).
    std::atomic<bool> cancel{false};
    std::thread thread;
    // The thread's answer: the worker's "result", or {"failure": why}; and the findings sent
    // before it.
    Json answer;
    std::vector<VqmLintFinding> findings;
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
  // Makes document's text a new revision, to be read anew and published at due.
  void _Renew(Document& document, Clock::time_point due);
  // The document that params names, or null.
  Document* _Find(const Json& params);
  // Whether document's reading is had with its report, or failed.
  static bool _Reported(const Document& document);
  // Asks for the reading of document's text, or for its report when requests wait for it, unless
  // that is had or asked for.
  void _AskReading(Document& document);
  // Stops the reading of an older text of uri, or of any when the document is closed.
  void _StopReadingsOf(const std::string& uri);
  // Gives the waiting readings to the workers that are free or can be started.
  void _Schedule();
  // A worker of mode that is not busy, started anew when needed; null when kMaxWorkers are busy.
  Worker* _FreeWorker(const std::string& mode);
  // The worker that read document and keeps its report; null when it is gone or busy (busy set).
  Worker* _KeepingWorker(const Document& document, bool& busy);
  // Starts the reading of document on worker's thread.
  void _StartReading(Worker& worker, const Document& document, bool kept);
  // On the worker's thread: reads text, named name, with worker (its kept report first, when
  // worker.kept); the worker's result, or {"failure": why}, its findings into worker.findings.
  Json _Read(Worker& worker, const VqmLspText& text, const std::string& name);
  // Takes the answer of worker's reading to its document.
  void _Finish(Worker& worker);
  // Answers the "shutdown" that waits, once no request waits for a reading; the workers end
  // first (_EndWorkers).
  void _AnswerShutdown();
  // Ends the workers that do not read, and the others once their reading is done or stopped
  // (stopped when stop): their folders, which hold the documents' texts, go with them.
  void _EndWorkers(bool stop);
  // Answers request on document, which is read.
  void _Answer(const Document& document, const Waiting& request);
  // The file name of the document at uri.
  static std::string _NameOf(const std::string& uri);
  // The local path of the document at a "file:" uri, "" for another uri.
  static std::string _PathOf(const std::string& uri);
  // The render mode that reads the document at uri.
  std::string _ModeOf(const std::string& uri) const;
  void _Publish(Document& document);

  void _Respond(const Json& id, const Json& result);
  void _Fail(const Json& id, int code, const std::string& message);
  void _Send(const std::string& method, Json params);
  void _Log(const std::string& message) const;

  std::string _executable;
  const int _workerTimeout;
  VqmOptions _options;
  // The environment of the workers: this process's, without what the command line set.
  const std::vector<std::string> _environment;
  // The render mode chosen in the configuration; "" to go by file name.
  std::string _mode;
  bool _initialized = false;
  bool _shutdown = false;
  bool _exited = false;
  // The "shutdown" request that waits for the requests before it; what follows it is read after.
  std::optional<Json> _shutdownId;
  std::map<std::string, Document> _documents;
  std::vector<std::unique_ptr<Worker>> _workers;
  // The documents whose reading waits for a worker, in the order asked.
  std::deque<std::string> _queue;
  unsigned long _configuration = 0;
  unsigned long _revisions = 0;
  // Counted on the reading threads.
  std::atomic<unsigned long> _serials{0};
  // The readings that ended, handed over by their threads.
  std::mutex _mutex;
  std::vector<Worker*> _ended;
  int _wake[2] = {-1, -1};
  std::vector<Message> _outgoing;
};

#endif
