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
#include "VqmJson.h"
#include "VqmRenderModes.h"
#include "ZULEnvironment.h"

namespace {
using Json = VqmEditServer::Json;

const char kJson[] = "application/json";

std::string Dump(const Json& document) {
  return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The media type of a Content-Type value: without its parameters and blanks, in lower case.
std::string MediaType(const std::string& contentType) {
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
  const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return std::strerror(errno);
  ExclusivePortOptions(probe);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  const int reason = errno;
  close(probe);
  if (bound) return "it cannot be listened on";
  return reason == EADDRINUSE ? "it is in use by another program" : std::strerror(reason);
}

// The page's files are named exactly; the server's patterns are regular expressions.
std::string ExactPattern(const std::string& path) {
  std::string pattern;
  for (char c : path) {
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
  return value.is_string() && value.get<std::string>().find('\0') == std::string::npos;
}

// Empty, or why body is not a check request: a preset name and an object of texts whose names
// are not empty and hold no "=".
std::string CheckRequestProblem(const Json& body) {
  if (!body.is_object() || !body.contains("preset") || !IsArgumentText(body["preset"]) ||
      !body.contains("values") || !body["values"].is_object()) {
    return "expected {\"preset\": name, \"values\": {name: text, ...}}";
  }
  for (const auto& item : body["values"].items()) {
    if (item.key().empty() ||
        item.key().find_first_of(std::string("=\0", 2)) != std::string::npos) {
      return "\"" + item.key() + "\" cannot be a parameter name";
    }
    if (!IsArgumentText(item.value())) return "the value of " + item.key() + " is not a text";
  }
  return "";
}

Json RenderModeNames() {
  Json names = Json::array();
  const std::string list = VqmRenderModes::ListNames();
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(", ", start);
    if (end == std::string::npos) end = list.size();
    names.push_back(list.substr(start, end - start));
    start = end + 2;
  }
  return names;
}
}  // namespace

bool VqmEditServer::Stamp::operator==(const Stamp& other) const {
  return path == other.path && device == other.device && inode == other.inode &&
         size == other.size && modified.tv_sec == other.modified.tv_sec &&
         modified.tv_nsec == other.modified.tv_nsec;
}

VqmEditServer::VqmEditServer(std::string executable, const VqmOptions& options)
    : _executable(std::move(executable)),
      _workerEnvironment(options.ChildEnvironment()),
      _options(options) {
  _Route();
}

VqmEditServer::~VqmEditServer() { Stop(); }

int VqmEditServer::Start(int port, std::string& error) {
  {
    std::lock_guard<std::mutex> guard(_mutex);
    if (_EnsureWorker() != 0) {
      error = _error;
      return 2;
    }
  }
  _http.set_socket_options(ExclusivePortOptions);
  _port = port == 0 ? _http.bind_to_any_port("127.0.0.1")
                    : (_http.bind_to_port("127.0.0.1", port) ? port : -1);
  if (_port <= 0) {
    error = "cannot listen on 127.0.0.1 port " + std::to_string(port) + ": " + BindFailure(port);
    return 2;
  }
  _host = "127.0.0.1:" + std::to_string(_port);
  return 0;
}

void VqmEditServer::Serve() {
  _serving = true;
  if (!_stopping) {
    std::thread watcher(&VqmEditServer::_Watch, this);
    _http.listen_after_bind();
    _stopping = true;
    _watchWake.notify_all();
    watcher.join();
  }
  _serving = false;
}

void VqmEditServer::Stop() {
  if (_stopping.exchange(true)) return;
  {
    std::lock_guard<std::mutex> guard(_watchMutex);
    _watchWake.notify_all();
  }
  while (_serving) {
    if (_http.is_running()) {
      _http.stop();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void VqmEditServer::_Route() {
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
    if (response.body.empty()) _Fail(response, response.status, StatusText(response.status));
  });
  _http.set_exception_handler([](const httplib::Request&, httplib::Response& response,
                                 std::exception_ptr) { _Fail(response, 500, "internal error"); });
  for (const VqmEditAsset& asset : kVqmEditAssets) {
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
  _http.Post("/api/session", [this](const httplib::Request& request, httplib::Response& response) {
    _PostSession(request, response);
  });
  _http.Get("/api/definitions", [this](const httplib::Request&, httplib::Response& response) {
    _GetDefinitions(response);
  });
  _http.Post("/api/check", [this](const httplib::Request& request, httplib::Response& response) {
    _PostCheck(request, response);
  });
}

httplib::Server::HandlerResponse VqmEditServer::_Screen(const httplib::Request& request,
                                                        httplib::Response& response) const {
  int status = 0;
  const std::string error = _Refusal(request, status);
  if (error.empty()) return httplib::Server::HandlerResponse::Unhandled;
  _Fail(response, status, error);
  return httplib::Server::HandlerResponse::Handled;
}

std::string VqmEditServer::_Refusal(const httplib::Request& request, int& status) const {
  status = 400;
  if (request.headers.count("Host") > 1) return "a request takes one Host header";
  const std::string host = request.get_header_value("Host");
  if (host.find_first_of(std::string(" \t\0", 3)) != std::string::npos) {
    return "the Host header holds blanks or NUL";
  }
  status = 403;
  if (host != _host) return "this server answers only requests for " + _host;
  if (request.method != "POST") return "";
  if (request.has_header("Origin") && request.get_header_value("Origin") != "http://" + _host) {
    return "this server takes no requests from other origins";
  }
  if (request.get_header_value("Sec-Fetch-Site") == "cross-site") {
    return "this server takes no cross-site requests";
  }
  status = 415;
  if (MediaType(request.get_header_value("Content-Type")) != kJson) {
    return "request bodies must be JSON (Content-Type: application/json)";
  }
  return "";
}

void VqmEditServer::_GetSession(httplib::Response& response) {
  std::lock_guard<std::mutex> guard(_mutex);
  response.set_content(Dump(_State()), kJson);
}

void VqmEditServer::_PostSession(const httplib::Request& request, httplib::Response& response) {
  const Json body = VqmJson::Parse(request.body);
  if (body.is_discarded()) return _Fail(response, 400, "the body is not JSON");
  std::lock_guard<std::mutex> guard(_mutex);
  VqmOptions chosen = _options;
  std::string error;
  if (VqmEditChoices::Read(body, chosen, error) != 0) return _Fail(response, 400, error);
  std::unique_ptr<VqmEditWorkerProcess> worker;
  Stamp stamp;
  std::string definitionFile;
  if (_StartWorker(chosen, worker, stamp, definitionFile, error) != 0) {
    return _Fail(response, 422, error);
  }
  _worker = std::move(worker);
  _stamp = stamp;
  _definitionFile = definitionFile;
  _options = chosen;
  _error.clear();
  ++_generation;
  _reason = "choices";
  response.set_content(Dump(_State()), kJson);
}

void VqmEditServer::_GetDefinitions(httplib::Response& response) {
  _Forward({{"op", "definitions"}}, response, true);
}

void VqmEditServer::_PostCheck(const httplib::Request& request, httplib::Response& response) {
  const Json body = VqmJson::Parse(request.body);
  if (body.is_discarded()) return _Fail(response, 400, "the body is not JSON");
  const std::string problem = CheckRequestProblem(body);
  if (!problem.empty()) return _Fail(response, 400, problem);
  _Forward({{"op", "check"}, {"preset", body["preset"]}, {"values", body["values"]}}, response,
           false);
}

void VqmEditServer::_Forward(const Json& request, httplib::Response& response,
                             bool withGeneration) {
  std::lock_guard<std::mutex> guard(_mutex);
  if (_EnsureWorker() != 0) return _Fail(response, 503, _error);
  Json answer;
  std::string error;
  if (_worker->Request(request, answer, error) != 0) return _Fail(response, 502, error);
  if (!answer.is_object() || !answer.contains("result")) {
    const bool refused = answer.is_object() && answer.value("status", 1) == 2;
    return _Fail(
        response, refused ? 422 : 500,
        answer.is_object() ? answer.value("error", "the worker failed") : "the worker failed");
  }
  Json& result = answer["result"];
  if (withGeneration) result["generation"] = _generation;
  response.set_content(Dump(result), kJson);
}

int VqmEditServer::_StartWorker(const VqmOptions& options,
                                std::unique_ptr<VqmEditWorkerProcess>& worker, Stamp& stamp,
                                std::string& definitionFile, std::string& error) const {
  stamp = _DefinitionStamp(options);
  worker = std::make_unique<VqmEditWorkerProcess>();
  Json ready;
  if (worker->Start(_executable, VqmEditChoices::WorkerArgs(options, "edit"), _workerEnvironment, ready,
                    error) != 0) {
    worker.reset();
    return 1;
  }
  definitionFile = ready.value("definitionFile", "");
  return 0;
}

int VqmEditServer::_EnsureWorker() {
  if (_worker && _worker->IsRunning()) return 0;
  std::unique_ptr<VqmEditWorkerProcess> worker;
  std::string definitionFile;
  if (_StartWorker(_options, worker, _stamp, definitionFile, _error) != 0) return 1;
  _worker = std::move(worker);
  _definitionFile = definitionFile;
  _error.clear();
  return 0;
}

void VqmEditServer::_Watch() {
  std::unique_lock<std::mutex> lock(_watchMutex);
  while (!_watchWake.wait_for(lock, std::chrono::seconds(1), [this] { return _stopping.load(); })) {
    lock.unlock();
    _Reload();
    lock.lock();
  }
}

void VqmEditServer::_Reload() {
  std::lock_guard<std::mutex> guard(_mutex);
  if (_DefinitionStamp(_options) == _stamp) return;
  std::unique_ptr<VqmEditWorkerProcess> worker;
  std::string definitionFile;
  std::string error;
  if (_StartWorker(_options, worker, _stamp, definitionFile, error) == 0) {
    _worker = std::move(worker);
    _definitionFile = definitionFile;
    _error.clear();
  } else {
    _worker.reset();
    _definitionFile.clear();
    _error = error;
  }
  ++_generation;
  _reason = "file";
}

VqmEditServer::Json VqmEditServer::_State() const {
  return {{"choices", VqmEditChoices::ToJson(_options)},
          {"renderModes", RenderModeNames()},
          {"generation", _generation},
          {"reason", _reason},
          {"definitionFile", _definitionFile},
          {"error", _error.empty() ? Json() : Json(_error)}};
}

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

void VqmEditServer::_Fail(httplib::Response& response, int status, const std::string& error) {
  response.status = status;
  response.set_content(Dump({{"error", error}}), kJson);
}
