// VqmEditServer: the local web server of "vqm edit". It serves the editor page, built into the
// tool, and a small JSON API on 127.0.0.1 only, and keeps one worker process (VqmEditWorker)
// that initialised the tools for the current choices; every change of the choices, and every
// change of the definition file on disk, starts a fresh worker.
//
//   GET  /, /app.js, /style.css  the page
//   GET  /api/session            {"choices", "renderModes", "generation", "reason",
//                                 "definitionFile", "error"}; "generation" counts the
//                                 initialisations, "reason" says what caused the last one
//                                 ("start", "choices", "file"), "error" why there is no worker
//   POST /api/session            new choices (VqmEditChoices, only the keys given): the session
//                                 as above, or 422 with the old choices kept when the tools
//                                 cannot be had with them
//   GET  /api/definitions        the parameter panel and presets of the worker, with "generation"
//   POST /api/check              {"preset": name, "values": {name: text}}: the checked record
//
// The server answers only requests with one Host header naming the address it serves (400 for
// two, or for one with blanks or NUL; 403 for another, so that no other site reaches it through
// DNS rebinding), takes no POST from another origin or site (403 for an "Origin" other than its
// own, or a "Sec-Fetch-Site" of "cross-site"), sends no CORS headers, takes request bodies of
// JSON only (415 unless the media type is exactly application/json; parameters such as charset
// are allowed) and of at most 64 KiB (413, counted as it arrives, chunked or not; a body is read
// only for the API's POST requests), and answers errors with
// {"error": text}: 400 for a malformed request, 404 for an unknown path, 503 when no worker can
// be had, 502 when the worker fails. It writes no file. The definition file is looked up on the
// graphic path of the process environment and polled once a second.
//
// Connections: at most kMaxConnections are served at once, each on a thread of its own, so idle
// ones cannot hold back the others; a connection idle for kIdleSeconds (before its first request
// or between two) is closed, as is one that waits as long for the next piece of a request, or
// whose request has not arrived whole (headers and body) kRequestSeconds after its first byte
// (VqmEditHttpServer). A
// worker that does not answer within kWorkerTimeoutMilliseconds is stopped (the request gets
// 502) and the next request starts a fresh one; "GET /api/session" and the page never wait for a
// worker. Stop ends the waits for workers at once.
//
// Thread-safety: the HTTP handlers run on the server's threads and take one lock for the state,
// which is not held while a worker works; each worker's calls are serialised by a lock of its
// own. Stop may be called from any thread. Start, then Serve on one thread.
#ifndef VQM_EDIT_SERVER_H
#define VQM_EDIT_SERVER_H

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "VqmEditHttpServer.h"
#include "VqmEditWorkerProcess.h"
#include "VqmOptions.h"

class VqmEditServer {
 public:
  using Json = nlohmann::ordered_json;

  // The largest request body accepted.
  static constexpr std::size_t kMaxBody = 64 * 1024;
  // How long a worker may take to answer (its first line included) before it is stopped and
  // the next request starts a fresh one.
  static constexpr int kWorkerTimeoutMilliseconds = 10000;
  // The connections served at once, each on a thread of its own; more wait for one to end.
  static constexpr std::size_t kMaxConnections = 256;
  // How long a connection may stay idle, before or between requests, and wait for each piece of
  // a request or its answer.
  static constexpr int kIdleSeconds = 2;
  // How long a request may take to arrive, from its first byte to the end of its body.
  static constexpr int kRequestSeconds = 10;

  // Empty, or why body is not a check request: a preset name and an object of texts whose names
  // are not empty and hold no "=".
  static std::string CheckRequestProblem(const Json& body);

  // A server that runs workers with the vqm executable and starts from options; a worker that
  // does not answer within workerTimeoutMilliseconds is replaced.
  VqmEditServer(std::string executable, const VqmOptions& options,
                int workerTimeoutMilliseconds = kWorkerTimeoutMilliseconds);
  ~VqmEditServer();
  VqmEditServer(const VqmEditServer&) = delete;
  VqmEditServer& operator=(const VqmEditServer&) = delete;

  // Starts the first worker and binds 127.0.0.1 at port (0: a free one): 0, or
  // VqmExitStatus::kUnusable with error.
  int Start(int port, std::string& error);
  // The port bound by Start.
  int GetPort() const { return _port; }
  // Answers requests until Stop; REQUIRES: Start succeeded.
  void Serve();
  // Makes Serve return, also when it has not begun yet.
  void Stop();

 private:
  // What identifies the state of the definition file on disk.
  struct Stamp {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const Stamp& other) const;
  };

  void _Route();
  // Refuses what _Refusal refuses.
  httplib::Server::HandlerResponse _Screen(const httplib::Request& request,
                                           httplib::Response& response) const;
  // Why request is refused, with its status, or "": 400 for more than one Host header or for one
  // with blanks or NUL, 403 for another host or none, and for a POST from another origin (Origin)
  // or site (Sec-Fetch-Site "cross-site"), 415 for a POST whose media type is not application/json.
  std::string _Refusal(const httplib::Request& request, int& status) const;
  void _GetSession(httplib::Response& response);
  // Reads the body of a POST into body, at most kMaxBody bytes: false with the failure set in
  // response when it cannot be had.
  static bool _ReadBody(const httplib::ContentReader& reader, std::string& body,
                        httplib::Response& response);
  void _PostSession(const std::string& body, httplib::Response& response);
  void _GetDefinitions(httplib::Response& response);
  void _PostCheck(const std::string& body, httplib::Response& response);
  // A worker process with the lock that serialises its calls; failed once a call failed (the
  // process then stopped), after which the next request starts a fresh one.
  struct Worker {
    Worker(int timeoutMilliseconds, const std::atomic<bool>* cancel)
        : process(timeoutMilliseconds, cancel) {}
    VqmEditWorkerProcess process;
    std::mutex calls;
    std::atomic<bool> failed{false};
  };
  // A worker started for a set of choices (null, with error, when it could not be), with the
  // definition file's stamp noted before and the file it read.
  struct Started {
    std::shared_ptr<Worker> worker;
    Stamp stamp;
    std::string definitionFile;
    std::string error;
  };

  // Sends request to the worker, starting one when none runs, and answers with its result. The
  // server's lock is not held while the worker works.
  void _Forward(const Json& request, httplib::Response& response, bool withGeneration);
  // Starts a worker for options; takes no lock.
  Started _StartWorker(const VqmOptions& options) const;
  // Makes started the current worker. REQUIRES: _mutex held.
  void _Install(Started&& started);
  // The worker of the current choices, started when none runs or the last one failed, with the
  // generation it serves; null with error (also kept in _error) when none can be had.
  std::shared_ptr<Worker> _CurrentWorker(unsigned int& generation, std::string& error);
  // Polls the definition file until Stop and starts a fresh worker when it changed.
  void _Watch();
  void _Reload();
  Json _State() const;
  Stamp _DefinitionStamp(const VqmOptions& options) const;
  static void _Fail(httplib::Response& response, int status, const std::string& error);

  const std::string _executable;
  // The environment of the workers: without the variables that the command line set, which the
  // choices may take back.
  const std::vector<std::string> _workerEnvironment;
  const int _workerTimeout;
  VqmEditHttpServer _http{std::chrono::seconds(kRequestSeconds)};
  int _port = 0;
  std::string _host;

  // Guards what follows, and the worker's calls.
  mutable std::mutex _mutex;
  VqmOptions _options;
  std::shared_ptr<Worker> _worker;
  Stamp _stamp;
  std::string _definitionFile;
  unsigned int _generation = 0;
  std::string _reason = "start";
  std::string _error;

  std::atomic<bool> _serving{false};
  std::atomic<bool> _stopping{false};
  std::mutex _watchMutex;
  std::condition_variable _watchWake;
};

#endif
