/*
 * Talks to a spawned language server over its standard streams. Outgoing calls frame a JSON body
 * and pass it to Write; incoming bytes go from _Fill into the frame reader, and each finished
 * frame is queued in _pending. Request, Next and NextNotification take one message from that queue
 * and leave the rest in arrival order, so a test can ask for messages in another order than they
 * came. Wait ends the conversation, because it closes the server's input.
 */
#include "VqmLspTestClient_testing.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "VqmTestProcess_testing.h"

VqmLspTestClient::VqmLspTestClient(const std::vector<std::string>& args) {
  const VqmTestProcess::Child child = VqmTestProcess::Spawn(VQM_EXECUTABLE, args, {}, true);
  _pid = child.pid;
  _in = child.in;
  _out = child.out;
  _err = child.err;
  // Writing to a server that has exited then fails with an error, on which Write gives up, where
  // the default action would end the test process. The setting holds for the whole process, not
  // just for this client.
  signal(SIGPIPE, SIG_IGN);
}

VqmLspTestClient::~VqmLspTestClient() {
  Wait();
  if (_out >= 0) close(_out);
  if (_err >= 0) close(_err);
}

void VqmLspTestClient::Write(const std::string& bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = write(_in, bytes.data() + written, bytes.size() - written);
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

VqmLspTestClient::Json VqmLspTestClient::Request(const std::string& method, const Json& params) {
  const int id = _nextId++;
  Write(VqmLspMessageReader::Frame(
      Json({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}).dump()));
  for (;;) {
    for (std::size_t i = 0; i < _pending.size(); ++i) {
      // A request made by the server may carry the same id number, so a message with a method is
      // not taken for the response.
      if (_pending[i].contains("id") && _pending[i]["id"] == id &&
          !_pending[i].contains("method")) {
        Json response = _pending[i];
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        return response;
      }
    }
    // The 20 seconds start again after each message that arrives.
    if (!_Fill(20000)) return nullptr;
  }
}

void VqmLspTestClient::Notify(const std::string& method, const Json& params) {
  Write(VqmLspMessageReader::Frame(
      Json({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}).dump()));
}

VqmLspTestClient::Json VqmLspTestClient::Next(int milliseconds) {
  if (_pending.empty() && !_Fill(milliseconds)) return nullptr;
  Json message = _pending.front();
  _pending.erase(_pending.begin());
  return message;
}

VqmLspTestClient::Json VqmLspTestClient::NextNotification(const std::string& method,
                                                          int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    for (std::size_t i = 0; i < _pending.size(); ++i) {
      if (_pending[i].value("method", "") == method) {
        Json message = _pending[i];
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        return message;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // One deadline covers all the messages passed over: with a limit of 1000 ms and 300 ms spent,
    // _Fill gets at most 700.
    if (left.count() <= 0 || !_Fill(static_cast<int>(left.count()))) return nullptr;
  }
}

VqmLspTestClient::Json VqmLspTestClient::Initialize(const Json& options) {
  Json params = {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", Json::object()}};
  if (!options.is_null()) params["initializationOptions"] = options;
  Json response = Request("initialize", params);
  Notify("initialized", Json::object());
  return response;
}

int VqmLspTestClient::Wait() {
  if (_in >= 0) close(_in);
  _in = -1;
  if (_pid > 0) {
    Errors();
    int status = 0;
    if (waitpid(_pid, &status, 0) == _pid) {
      // A server ended by signal 9 gives 137. The value is stored because a later call, such as
      // the destructor's, finds _pid at -1 and can only repeat it.
      _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    _pid = -1;
  }
  return _status;
}

std::string VqmLspTestClient::Errors() {
  // The zero timeout takes only what has already arrived, so a running but silent server does not
  // hold up the caller.
  for (pollfd fd = {_err, POLLIN, 0}; _err >= 0 && poll(&fd, 1, 0) > 0;) {
    char buffer[4096];
    const ssize_t n = read(_err, buffer, sizeof buffer);
    if (n <= 0) break;
    _errors.append(buffer, static_cast<std::size_t>(n));
  }
  return _errors;
}

bool VqmLspTestClient::_Fill(int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    std::string body, error;
    // The reader is asked before the pipe is polled, because one read may have brought several
    // frames, and the later ones need no new output.
    VqmLspMessageReader::EResult result = _reader.Next(body, error);
    if (result == VqmLspMessageReader::ResultMessage) {
      _pending.push_back(Json::parse(body, nullptr, false));
      return true;
    }
    if (result == VqmLspMessageReader::ResultRefused) {
      _pending.push_back({{"refusedFrame", error}});
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd fd = {_out, POLLIN, 0};
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[65536];
    const ssize_t n = read(_out, buffer, sizeof buffer);
    if (n <= 0) return false;
    _reader.Append(buffer, static_cast<std::size_t>(n));
  }
}
