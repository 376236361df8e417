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
// are allowed) and of at most 64 KiB (413), and answers errors with
// {"error": text}: 400 for a malformed request, 404 for an unknown path, 503 when no worker can
// be had, 502 when the worker fails. It writes no file. The definition file is looked up on the
// graphic path of the process environment and polled once a second.
//
// Thread-safety: the HTTP handlers run on the server's threads and take one lock for the state
// and the worker; Stop may be called from any thread. Start, then Serve on one thread.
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

#include "VqmEditWorkerProcess.h"
#include "VqmOptions.h"

class VqmEditServer {
 public:
  using Json = nlohmann::ordered_json;

  // The largest request body accepted.
  static constexpr std::size_t kMaxBody = 64 * 1024;

  // A server that runs workers with the vqm executable and starts from options.
  VqmEditServer(std::string executable, const VqmOptions& options);
  ~VqmEditServer();
  VqmEditServer(const VqmEditServer&) = delete;
  VqmEditServer& operator=(const VqmEditServer&) = delete;

  // Starts the first worker and binds 127.0.0.1 at port (0: a free one): 0, or 2 with error.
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
  // with blanks or NUL, 403 for another host or none, and for a POST from another origin (Origin) or
  // site (Sec-Fetch-Site "cross-site"), 415 for a POST whose media type is not application/json.
  std::string _Refusal(const httplib::Request& request, int& status) const;
  void _GetSession(httplib::Response& response);
  void _PostSession(const httplib::Request& request, httplib::Response& response);
  void _GetDefinitions(httplib::Response& response);
  void _PostCheck(const httplib::Request& request, httplib::Response& response);
  // Sends request to the worker, starting one when none runs, and answers with its result.
  void _Forward(const Json& request, httplib::Response& response, bool withGeneration);
  // Starts a worker for options into worker, noting the definition file's stamp first.
  int _StartWorker(const VqmOptions& options, std::unique_ptr<VqmEditWorkerProcess>& worker,
                   Stamp& stamp, std::string& definitionFile, std::string& error) const;
  // Keeps a worker running for the current choices; 0, or 1 with _error set.
  int _EnsureWorker();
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
  httplib::Server _http;
  int _port = 0;
  std::string _host;

  // Guards what follows, and the worker's calls.
  mutable std::mutex _mutex;
  VqmOptions _options;
  std::unique_ptr<VqmEditWorkerProcess> _worker;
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
