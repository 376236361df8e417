/*
 * Answers the page's requests by passing them to a worker process that has read the definition
 * file with the session's options. _Screen checks a request before routing, the handlers parse its
 * body, and _Forward sends it to the current worker. A watcher thread compares the file's stamp
 * every second and replaces the worker when it differs. _mutex guards the session (options,
 * worker, stamp, generation, error) and is released while a worker starts or answers. Start must
 * succeed before Serve, which blocks until Stop.
 */
#include "VqmEditServer.h"

#include <arpa/inet.h>
#include <limits.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "VqmEditAssets.h"
#include "VqmEditChoices.h"
#include "VqmEditConnections.h"
#include "VqmExitStatus.h"
#include "VqmJson.h"
#include "VqmRenderModes.h"
#include "ZULEnvironment.h"

namespace {
using Json = VqmEditServer::Json;

const char kJson[] = "application/json";

std::string Dump(const Json& document) {
  // Bytes that are not valid UTF-8 are replaced in the output; with the default handler, dump
  // would throw on them.
  return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The media type of a Content-Type value: without its parameters and blanks, in lower case.
std::string MediaType(const std::string& contentType) {
  // "Application/JSON; charset=utf-8" becomes "application/json". Without a ";", find gives npos
  // and the whole text is kept.
  std::string type = contentType.substr(0, contentType.find(';'));
  type.erase(std::remove_if(type.begin(), type.end(), [](char c) { return c == ' ' || c == '\t'; }),
             type.end());
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return type;
}

// Lets the port be bound again while old connections linger, but never shared with a second
// listener, which the HTTP library's default (SO_REUSEPORT) would allow.
void ExclusivePortOptions(socket_t socket) {
  int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// Why port of 127.0.0.1 cannot be bound, as the system says it.
std::string BindFailure(int port) {
  // Repeats the bind on a socket of its own, because the HTTP library reports that binding failed
  // but not why.
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return std::strerror(errno);
  ExclusivePortOptions(probe);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  // Saved before close, which may change errno.
  const int reason = errno;
  close(probe);
  // The address was free for the probe, so there is no system error to quote.
  if (bound) return "it cannot be listened on";
  return reason == EADDRINUSE ? "it is in use by another program" : std::strerror(reason);
}

// The page's files are named exactly; the server's patterns are regular expressions.
std::string ExactPattern(const std::string& path) {
  std::string pattern;
  for (char c : path) {
    // A bare "." would match any character: "/index.html" becomes "/index\.html". Other characters
    // special to regular expressions are not escaped, so asset paths must do without them.
    if (c == '.') pattern += '\\';
    pattern += c;
  }
  return pattern;
}

std::string StatusText(int status) {
  switch (status) {
    case 400:
      return "malformed request";
    case 404:
      return "no such path";
    case 413:
      return "the request body is larger than " + std::to_string(VqmEditServer::kMaxBody) +
             " bytes";
    default:
      return "request refused (HTTP " + std::to_string(status) + ")";
  }
}

// A text that a command-line argument can carry.
bool IsArgumentText(const Json& value) {
  // Arguments are C strings, so a NUL would cut the text short on its way to a worker.
  return value.is_string() && value.get<std::string>().find('\0') == std::string::npos;
}

Json RenderModeNames() {
  Json names = Json::array();
  const std::string list = VqmRenderModes::ListNames();
  std::size_t start = 0;
  while (start < list.size()) {
    // Splits the list at ", ", skipping both characters: "A, B" gives "A" and "B". An empty list
    // gives an empty array.
    std::size_t end = list.find(", ", start);
    if (end == std::string::npos) end = list.size();
    names.push_back(list.substr(start, end - start));
    start = end + 2;
  }
  return names;
}
}  // namespace

// Device and inode tell a file replaced by another under the same path, even with equal size and
// time; the nanoseconds tell two edits within one second.
bool VqmEditServer::Stamp::operator==(const Stamp& other) const {
  return path == other.path && device == other.device && inode == other.inode &&
         size == other.size && modified.tv_sec == other.modified.tv_sec &&
         modified.tv_nsec == other.modified.tv_nsec;
}

// Returns what is wrong with the body of a check request, or "" when it can be forwarded. It looks
// at the form alone; whether the preset and the parameters exist is left to the worker.
std::string VqmEditServer::CheckRequestProblem(const Json& body) {
  if (!body.is_object() || !body.contains("preset") || !IsArgumentText(body["preset"]) ||
      !body.contains("values") || !body["values"].is_object()) {
    return "expected {\"preset\": name, \"values\": {name: text, ...}}";
  }
  for (const auto& item : body["values"].items()) {
    // The length 2 makes the NUL part of the set; built from the literal alone, the string would
    // end before it.
    if (item.key().empty() ||
        item.key().find_first_of(std::string("=\0", 2)) != std::string::npos) {
      return "\"" + item.key() + "\" cannot be a parameter name";
    }
    if (!IsArgumentText(item.value())) return "the value of " + item.key() + " is not a text";
  }
  return "";
}

VqmEditServer::VqmEditServer(std::string executable, const VqmOptions& options,
                             int workerTimeoutMilliseconds)
    : _executable(std::move(executable)),
      _workerEnvironment(options.ChildEnvironment()),
      _workerTimeout(workerTimeoutMilliseconds),
      _options(options) {
  _Route();
}

VqmEditServer::~VqmEditServer() { Stop(); }

int VqmEditServer::Start(int port, std::string& error) {
  unsigned int generation = 0;
  // A worker is started before the port is bound, so a definition file that cannot be used fails
  // the start with the worker's own message.
  if (!_CurrentWorker(generation, error)) return VqmExitStatus::kUnusable;
  socket_t listening = INVALID_SOCKET;
  // This hook is the way to get at the listening socket, which the listen call below needs.
  _http.set_socket_options([&listening](socket_t socket) {
    ExclusivePortOptions(socket);
    listening = socket;
  });
  _port = port == 0 ? _http.bind_to_any_port("127.0.0.1")
                    : (_http.bind_to_port("127.0.0.1", port) ? port : -1);
  // Replaces the hook above, which refers to a local variable that is gone once Start returns.
  _http.set_socket_options(ExclusivePortOptions);
  if (_port <= 0) {
    error = "cannot listen on 127.0.0.1 port " + std::to_string(port) + ": " + BindFailure(port);
    return VqmExitStatus::kUnusable;
  }
  // The HTTP library listens with a queue of 5 connections not yet accepted: a burst of
  // connections would wait for the client's retries, seconds apart, on a busy machine.
  listen(listening, SOMAXCONN);
  // Uses the port really bound, which differs from the argument when that was 0. _Refusal compares
  // each Host header with this text, so it has to be set before requests are served.
  _host = "127.0.0.1:" + std::to_string(_port);
  return 0;
}

void VqmEditServer::Serve() {
  // Set before _stopping is read, while Stop sets _stopping before it reads _serving. Whichever
  // comes first, either Serve sees the stop and does not listen, or Stop sees that it must end the
  // listening.
  _serving = true;
  if (!_stopping) {
    std::thread watcher(&VqmEditServer::_Watch, this);
    _http.listen_after_bind();
    // Listening may also end without Stop, so the flag is set here too; otherwise the watcher
    // would go on and join would not return.
    _stopping = true;
    _watchWake.notify_all();
    watcher.join();
  }
  _serving = false;
}

void VqmEditServer::Stop() {
  // The first call does the work; a repeated one, such as the destructor's after an explicit Stop,
  // returns at once.
  if (_stopping.exchange(true)) return;
  {
    // Taking the mutex before notifying closes the gap in which the watcher has tested _stopping
    // but does not wait yet, and would miss the wake-up.
    std::lock_guard<std::mutex> guard(_watchMutex);
    _watchWake.notify_all();
  }
  while (_serving) {
    // Serve may have announced itself without the library listening yet, and a stop at that moment
    // would have no effect. The loop tries again every 5 ms until the library runs or Serve has
    // ended.
    if (_http.is_running()) {
      _http.stop();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void VqmEditServer::_Route() {
  // The library deletes the queue that this returns.
  _http.new_task_queue = [] { return new VqmEditConnections(kMaxConnections); };
  _http.set_keep_alive_timeout(kIdleSeconds);
  _http.set_read_timeout(kIdleSeconds, 0);
  _http.set_write_timeout(kIdleSeconds, 0);
  _http.set_payload_max_length(kMaxBody);
  _http.set_default_headers(
      {{"Cache-Control", "no-store"},
       {"X-Content-Type-Options", "nosniff"},
       {"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'"}});
  _http.set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        return _Screen(request, response);
      });
  _http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    // Errors that the handlers answered have a body already and keep it; this gives the library's
    // own refusals the same JSON form.
    if (response.body.empty()) _Fail(response, response.status, StatusText(response.status));
  });
  _http.set_exception_handler([](const httplib::Request&, httplib::Response& response,
                                 std::exception_ptr) { _Fail(response, 500, "internal error"); });
  for (const VqmEditAsset& asset : kVqmEditAssets) {
    // The reference stays good after the loop, as it refers to the element of kVqmEditAssets
    // itself.
    auto serve = [&asset](const httplib::Request&, httplib::Response& response) {
      response.set_content(reinterpret_cast<const char*>(asset.data), asset.size,
                           asset.contentType);
    };
    _http.Get(ExactPattern(asset.path), serve);
    if (std::string(asset.path) == "/index.html") _http.Get("/", serve);
  }
  // The page has no icon; browsers ask for one all the same.
  _http.Get("/favicon\\.ico",
            [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
  _http.Get("/api/session", [this](const httplib::Request&, httplib::Response& response) {
    _GetSession(response);
  });
  // A handler that takes a ContentReader gets the request before its body is read, which lets
  // _ReadBody enforce the limit itself.
  _http.Post("/api/session", [this](const httplib::Request&, httplib::Response& response,
                                    const httplib::ContentReader& reader) {
    std::string body;
    if (_ReadBody(reader, body, response)) _PostSession(body, response);
  });
  _http.Get("/api/definitions", [this](const httplib::Request&, httplib::Response& response) {
    _GetDefinitions(response);
  });
  _http.Post("/api/check", [this](const httplib::Request&, httplib::Response& response,
                                  const httplib::ContentReader& reader) {
    std::string body;
    if (_ReadBody(reader, body, response)) _PostCheck(body, response);
  });
}

httplib::Server::HandlerResponse VqmEditServer::_Screen(const httplib::Request& request,
                                                        httplib::Response& response) const {
  int status = 0;
  const std::string error = _Refusal(request, status);
  // Unhandled lets the request go on to its route; Handled, below, sends the refusal without
  // looking for one.
  if (error.empty()) return httplib::Server::HandlerResponse::Unhandled;
  _Fail(response, status, error);
  return httplib::Server::HandlerResponse::Handled;
}

std::string VqmEditServer::_Refusal(const httplib::Request& request, int& status) const {
  // status is set ahead of each group of tests, so a return in between carries the right code.
  // When "" is returned it means nothing.
  status = 400;
  if (request.headers.count("Host") > 1) return "a request takes one Host header";
  const std::string host = request.get_header_value("Host");
  // The explicit length 3 takes the NUL into the set.
  if (host.find_first_of(std::string(" \t\0", 3)) != std::string::npos) {
    return "the Host header holds blanks or NUL";
  }
  status = 403;
  // The match is exact: even "localhost" with the right port is refused. A page loaded under
  // another host name that resolves to this machine sends that name and is turned away.
  if (host != _host) return "this server answers only requests for " + _host;
  // Only the API's POST requests have their bodies read (by _ReadBody, which counts them):
  // whatever else would carry one is refused before the HTTP library reads it whole.
  status = 404;
  const bool bodyless = request.method == "GET" || request.method == "HEAD";
  if (!bodyless && (request.method != "POST" ||
                    (request.path != "/api/session" && request.path != "/api/check"))) {
    return "no such path";
  }
  // The tests below concern requests that carry a body; GET and HEAD are done here.
  if (bodyless) return "";
  status = 403;
  // Browsers send Origin with a POST, other clients may not, so a missing header passes while a
  // foreign one is refused.
  if (request.has_header("Origin") && request.get_header_value("Origin") != "http://" + _host) {
    return "this server takes no requests from other origins";
  }
  if (request.get_header_value("Sec-Fetch-Site") == "cross-site") {
    return "this server takes no cross-site requests";
  }
  status = 415;
  // An HTML form can post across origins, but not with this media type; a script that tries has to
  // ask by a preflight request, which is refused above as an OPTIONS request.
  if (MediaType(request.get_header_value("Content-Type")) != kJson) {
    return "request bodies must be JSON (Content-Type: application/json)";
  }
  return "";
}

void VqmEditServer::_GetSession(httplib::Response& response) {
  // Held while the state is built, so that choices, generation and error belong to the same
  // moment.
  std::lock_guard<std::mutex> guard(_mutex);
  response.set_content(Dump(_State()), kJson);
}

bool VqmEditServer::_ReadBody(const httplib::ContentReader& reader, std::string& body,
                              httplib::Response& response) {
  // Counted as it arrives, whatever its transfer encoding: a chunked body declares no length.
  bool fits = true;
  const bool read = reader([&](const char* data, std::size_t size) {
    // A piece that would pass the limit is not stored, and returning false makes the reader stop,
    // so body never grows beyond kMaxBody.
    fits = body.size() + size <= kMaxBody;
    if (fits) body.append(data, size);
    return fits;
  });
  if (read) return true;
  // The library refused a declared length over the limit already.
  const int status = !fits || response.status == 413 ? 413 : 400;
  _Fail(response, status, StatusText(status));
  return false;
}

void VqmEditServer::_PostSession(const std::string& text, httplib::Response& response) {
  std::string error;
  const Json body = VqmJson::Parse(text, error);
  if (body.is_discarded()) return _Fail(response, 400, "the body is not JSON: " + error);
  VqmOptions chosen;
  {
    std::lock_guard<std::mutex> guard(_mutex);
    // Works on a copy, so that choices which turn out wrong, or with which no worker starts, leave
    // the session as it was.
    chosen = _options;
  }
  if (VqmEditChoices::Read(body, chosen, error) != 0) return _Fail(response, 400, error);
  // The worker starts without the lock, so that the session stays answered meanwhile.
  Started started = _StartWorker(chosen);
  // The old worker is still installed at this point and goes on answering.
  if (!started.worker) return _Fail(response, 422, started.error);
  std::lock_guard<std::mutex> guard(_mutex);
  // The worker, its options and the new generation change under one lock; in between, a request
  // could pair the new worker with the old choices.
  _Install(std::move(started));
  _options = chosen;
  ++_generation;
  _reason = "choices";
  response.set_content(Dump(_State()), kJson);
}

void VqmEditServer::_GetDefinitions(httplib::Response& response) {
  // The answer carries its generation, so that the page can tell which state of the session the
  // definitions belong to.
  _Forward({{"op", "definitions"}}, response, true);
}

void VqmEditServer::_PostCheck(const std::string& text, httplib::Response& response) {
  std::string error;
  const Json body = VqmJson::Parse(text, error);
  if (body.is_discarded()) return _Fail(response, 400, "the body is not JSON: " + error);
  const std::string problem = CheckRequestProblem(body);
  if (!problem.empty()) return _Fail(response, 400, problem);
  // The request is put together anew from the two checked members, so anything else in the body
  // does not reach the worker.
  _Forward({{"op", "check"}, {"preset", body["preset"]}, {"values", body["values"]}}, response,
           false);
}

// Failures are told apart by status: 503 when no worker can be started, 502 when the exchange with
// it fails, 422 when the worker reports kUnusable, and 500 for any other answer without a result.
void VqmEditServer::_Forward(const Json& request, httplib::Response& response,
                             bool withGeneration) {
  unsigned int generation = 0;
  std::string error;
  // The shared pointer keeps this worker alive until the answer is in, even if _Install replaces
  // it meanwhile.
  const std::shared_ptr<Worker> worker = _CurrentWorker(generation, error);
  if (!worker) return _Fail(response, 503, error);
  Json answer;
  {
    // Only the calls of this worker wait for it; the server's state stays free.
    std::lock_guard<std::mutex> calls(worker->calls);
    if (worker->process.Request(request, answer, error) != 0) {
      // Marks the worker as used up, so that _CurrentWorker starts another for the next request.
      worker->failed = true;
      return _Fail(response, 502, error);
    }
  }
  if (!answer.is_object() || !answer.contains("result")) {
    const bool refused =
        answer.is_object() && answer.value("status", 1) == VqmExitStatus::kUnusable;
    return _Fail(
        response, refused ? 422 : 500,
        answer.is_object() ? answer.value("error", "the worker failed") : "the worker failed");
  }
  Json& result = answer["result"];
  if (withGeneration) result["generation"] = generation;
  response.set_content(Dump(result), kJson);
}

// Runs without _mutex, as starting a worker can take long, so it must not touch the session's
// guarded state. On failure the result has no worker but an error, and its stamp is set in either
// case.
VqmEditServer::Started VqmEditServer::_StartWorker(const VqmOptions& options) const {
  Started started;
  // Taken before the worker reads the file: if the file changes during the reading, the stamp is
  // the older one and the next look of the watcher finds a difference. Taken afterwards, it would
  // hide that change.
  started.stamp = _DefinitionStamp(options);
  auto worker = std::make_shared<Worker>(_workerTimeout, &_stopping);
  Json ready;
  if (worker->process.Start(_executable, VqmEditChoices::WorkerArgs(options, "edit"),
                            _workerEnvironment, ready, started.error) == 0) {
    started.worker = worker;
    started.definitionFile = ready.value("definitionFile", "");
  }
  return started;
}

// The caller holds _mutex. A call still running on the previous worker keeps that one alive
// through its own pointer.
void VqmEditServer::_Install(Started&& started) {
  _worker = std::move(started.worker);
  _stamp = started.stamp;
  _definitionFile = std::move(started.definitionFile);
  _error.clear();
}

// Returns the installed worker, or starts one when there is none or it has failed; null, with
// error set, when that does not work. Two requests may each start a worker here, and the second to
// take the lock drops its own. As started is declared before the guard, that surplus worker is
// destroyed after the lock is released.
std::shared_ptr<VqmEditServer::Worker> VqmEditServer::_CurrentWorker(unsigned int& generation,
                                                                     std::string& error) {
  VqmOptions options;
  {
    std::lock_guard<std::mutex> guard(_mutex);
    generation = _generation;
    if (_worker && !_worker->failed) return _worker;
    options = _options;
  }
  Started started = _StartWorker(options);
  std::lock_guard<std::mutex> guard(_mutex);
  generation = _generation;
  // Another request may have started one meanwhile.
  if (_worker && !_worker->failed) return _worker;
  if (!started.worker) {
    // Remembers the file that failed, so that _Reload does not try it again every second but waits
    // until it changes.
    _stamp = started.stamp;
    _error = error = started.error;
    return nullptr;
  }
  _Install(std::move(started));
  return _worker;
}

void VqmEditServer::_Watch() {
  std::unique_lock<std::mutex> lock(_watchMutex);
  // Wakes once a second, or at once when Stop notifies; the predicate's value ends the loop.
  while (!_watchWake.wait_for(lock, std::chrono::seconds(1), [this] { return _stopping.load(); })) {
    // Released during the reload, which may start a worker; Stop needs this mutex and would
    // otherwise wait for it.
    lock.unlock();
    _Reload();
    lock.lock();
  }
}

void VqmEditServer::_Reload() {
  VqmOptions options;
  unsigned int generation = 0;
  {
    std::lock_guard<std::mutex> guard(_mutex);
    // A file that appears or disappears counts as a change too, because the stamp of a file that
    // cannot be found has an empty path.
    if (_DefinitionStamp(_options) == _stamp) return;
    options = _options;
    generation = _generation;
  }
  Started started = _StartWorker(options);
  std::lock_guard<std::mutex> guard(_mutex);
  // New choices were installed meanwhile: this worker has the old ones. If the newer worker read
  // the file before it changed, its stamp says so, and the next look reads the file again.
  if (_generation != generation) return;
  if (started.worker) {
    _Install(std::move(started));
  } else {
    // The old worker knows a file that no longer exists in that form, so it is dropped rather than
    // left to answer; the session shows the error instead.
    _worker.reset();
    _stamp = started.stamp;
    _definitionFile.clear();
    _error = started.error;
  }
  // Raised after a failure as well, so that a page watching the number learns of the error.
  ++_generation;
  _reason = "file";
}

// Callers hold _mutex. An empty _error is given as null.
VqmEditServer::Json VqmEditServer::_State() const {
  return {{"choices", VqmEditChoices::ToJson(_options)},
          {"renderModes", RenderModeNames()},
          {"generation", _generation},
          {"reason", _reason},
          {"definitionFile", _definitionFile},
          {"error", _error.empty() ? Json() : Json(_error)}};
}

// Identifies the definition file that the options' render mode would read now. An unknown mode, or
// a file that cannot be located or examined, gives the default stamp with its empty path.
VqmEditServer::Stamp VqmEditServer::_DefinitionStamp(const VqmOptions& options) const {
  Stamp stamp;
  const VqmRenderModes::Entry* mode = VqmRenderModes::Find(options.mode);
  char path[PATH_MAX];
  struct stat info;
  if (!mode ||
      ZULGetFilePathFromOfficialVariable("ZULGraphicPath", mode->definitionFile, path,
                                         sizeof(path)) != 0 ||
      stat(path, &info) != 0) {
    return stamp;
  }
  stamp.path = path;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modified = info.st_mtim;
  return stamp;
}

// Gives every refusal the same form, a JSON object with the member "error", so that the page can
// show the text whatever the status.
void VqmEditServer::_Fail(httplib::Response& response, int status, const std::string& error) {
  response.status = status;
  response.set_content(Dump({{"error", error}}), kJson);
}
