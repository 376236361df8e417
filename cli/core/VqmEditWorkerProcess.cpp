/*
 * Runs a child process and exchanges lines with it under a deadline. Start spawns it with one
 * socket as its input and output and a pipe as its standard error, then reads its first line. Send
 * and Receive go through _Write and _ReadLine, which both loop on _Wait, the one place that polls,
 * drains the error pipe, and checks the deadline and the cancellation. Failed writes, reads and
 * waits end in Stop, which reaps the child and sets _pid to -1, so later calls are refused until
 * the next Start. TakeChannel and WriteLine are the child's side.
 */
#include "VqmEditWorkerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "VqmJson.h"

namespace {
// The most of the worker's standard error that is kept: its last messages.
const std::size_t kKeptErrorText = 4096;
// The longest wait for a worker's answer between two looks at the cancellation, in ms.
constexpr long long kCancelSlice = 100;

// How long a worker told to stop may take to end before it is killed.
const auto kEndGrace = std::chrono::seconds(2);

// Setting fd to -1 makes a second call harmless, and poll skips a negative descriptor.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// The last non-empty line of text, without the tool's "vqm: " prefix.
std::string LastMessage(const std::string& text) {
  // For "a\nvqm: b\r\n" end is 7 (the b) and the line feed before it is at 1, so the line starts
  // at 2 and "b" is returned.
  const std::size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return "";
  const std::size_t newline = text.rfind('\n', end);
  const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
  std::string line = text.substr(start, end + 1 - start);
  const std::string prefix = "vqm: ";
  return line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : line;
}

std::string StatusText(int status) {
  // On Linux an exit with 3 arrives here as 768 (3 << 8) and a death by signal 9 as 9; the macros
  // tell them apart.
  if (WIFEXITED(status))
    return "the worker ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return "the worker was ended by signal " + std::to_string(WTERMSIG(status));
  return "the worker ended";
}
}  // namespace

VqmEditWorkerProcess::VqmEditWorkerProcess(int timeoutMilliseconds, const std::atomic<bool>* cancel)
    : _timeout(timeoutMilliseconds), _cancel(cancel) {}

VqmEditWorkerProcess::~VqmEditWorkerProcess() { Stop(); }

int VqmEditWorkerProcess::Start(const std::string& executable, const std::vector<std::string>& args,
                                const std::vector<std::string>& env, Json& ready,
                                std::string& error) {
  Stop();
  // Cleared here and not in Stop, because _EndedError still reads the text after it has called
  // Stop.
  _errorText.clear();
  int channel[2], errors[2];
  // Both ends are close-on-exec, so that other children do not hold them open; the copies that
  // dup2 makes in the worker lose that flag.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) {
    error = "cannot create the worker's channel";
    return 1;
  }
  if (pipe2(errors, O_CLOEXEC) != 0) {
    close(channel[0]);
    close(channel[1]);
    error = "cannot create the worker's error pipe";
    return 1;
  }
  // posix_spawn wants pointers to writable text, hence the copies. The vectors of strings must not
  // change once the pointers into them are taken.
  std::vector<std::string> argvText = {executable};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<std::string> envText = env;
  std::vector<char*> argv, envp;
  for (std::string& arg : argvText) argv.push_back(arg.data());
  for (std::string& entry : envText) envp.push_back(entry.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  // The server's listening socket and connections stay out of the worker.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // The worker starts with the signals as a process started from a shell has them, whatever the
  // server blocks or ignores.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  // The attributes hold their own copy of the empty mask by now, so the same set can be filled for
  // the signals to reset.
  for (int signal : {SIGINT, SIGTERM, SIGPIPE}) sigaddset(&signals, signal);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, executable.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The worker's ends must be closed here, or this process would keep them open itself and never
  // see the end of the channel or of the error pipe.
  close(channel[1]);
  close(errors[1]);
  // Stored before the result is checked, so that Stop closes them when nothing was spawned.
  _channel = channel[0];
  _errors = errors[0];
  if (spawned != 0) {
    Stop();
    error = "cannot run " + executable;
    return 1;
  }
  _pid = pid;
  std::string line;
  if (_ReadLine(line, error) != 0) return 1;
  ready = VqmJson::Parse(line);
  // Valid JSON of another kind, such as 3, is refused too: the lookup of "error" below needs an
  // object.
  if (ready.is_discarded() || !ready.is_object()) {
    Stop();
    error = "the worker did not say that it is ready";
    return 1;
  }
  if (ready.contains("error")) {
    // get would throw on a value that is not a string, so such an error gets a general text.
    error = ready["error"].is_string() ? ready["error"].get<std::string>() : "the worker failed";
    Stop();
    return 1;
  }
  return 0;
}

int VqmEditWorkerProcess::TakeChannel(std::string& error) {
  // The answers go to the server on a descriptor of their own; whatever else writes on the
  // standard output goes to the standard error.
  const int channel = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  // The copy has to exist before dup2 replaces the standard output, for afterwards nothing else
  // leads to the server. Being close-on-exec, it does not reach programs that the worker runs.
  if (channel < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    error = "cannot set up the worker's channel";
    if (channel >= 0) close(channel);
    return -1;
  }
  return channel;
}

bool VqmEditWorkerProcess::WriteLine(int channel, const Json& document) {
  // Without indentation, and with line feeds in strings escaped, the document holds no raw line
  // feed but the one added here. Invalid UTF-8 is replaced, where the default handler would throw.
  const std::string line = document.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  std::size_t written = 0;
  while (written < line.size()) {
    // write may take only a part, so the loop goes on from what was written.
    ssize_t n = write(channel, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Only one line is read. Further lines of the answer stay in _pending, and a later Receive returns
// them.
int VqmEditWorkerProcess::Request(const Json& request, Json& answer, std::string& error) {
  return Send(request, error) != 0 ? 1 : Receive(answer, error);
}

int VqmEditWorkerProcess::Send(const Json& request, std::string& error) {
  return Send(request, std::string_view(), error);
}

int VqmEditWorkerProcess::Send(const Json& request, std::string_view payload, std::string& error) {
  if (!IsRunning()) {
    error = "no worker runs";
    return 1;
  }
  // The temporary text lives until _Write returns, so the view of it stays valid.
  return _Write(request.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n", payload,
                error);
}

int VqmEditWorkerProcess::Receive(Json& answer, std::string& error) {
  if (!IsRunning()) {
    error = "no worker runs";
    return 1;
  }
  std::string reply;
  if (_ReadLine(reply, error) != 0) return 1;
  answer = VqmJson::Parse(reply);
  // Unlike in Start, any JSON value is accepted, not just an object.
  if (answer.is_discarded()) {
    Stop();
    error = "the worker's answer is not JSON";
    return 1;
  }
  return 0;
}

long VqmEditWorkerProcess::GetPeakMemoryKiB() const {
  if (_pid <= 0) return 0;
  std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The 6 skips "VmHWM:"; atol passes over the blanks and stops at the unit, so "VmHWM:  1234
    // kB" gives 1234.
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

int VqmEditWorkerProcess::GetExitStatus() const {
  // The initial _endStatus of -1 does not count as an exit, nor does a death by a signal, so both
  // give -1.
  return _pid <= 0 && WIFEXITED(_endStatus) ? WEXITSTATUS(_endStatus) : -1;
}

void VqmEditWorkerProcess::Stop() {
  // Closed first, because a worker waiting for a request then reads the end of its input and can
  // finish by itself within the grace.
  CloseFd(_channel);
  if (_pid > 0) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kEndGrace;
    pid_t ended = 0;
    while ((ended = waitpid(_pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Still 0 only when the grace ran out. The second waitpid blocks, so that the killed process
    // is reaped and its status known.
    if (ended == 0) {
      kill(_pid, SIGKILL);
      waitpid(_pid, &status, 0);
    }
    _endStatus = status;
    _pid = -1;
  }
  // Kept open until the worker has ended, so that its last messages do not hit a closed pipe.
  CloseFd(_errors);
  // Unread answers must not be taken for those of the next worker.
  _pending.clear();
  _taken = 0;
}

int VqmEditWorkerProcess::_Write(std::string_view line, std::string_view payload,
                                 std::string& error) {
  // One deadline covers the line and the payload together.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(_timeout);
  for (const std::string_view piece : {line, payload}) {
    for (std::size_t sent = 0; sent < piece.size();) {
      // What the worker writes meanwhile is taken, so that it never waits on a full pipe while
      // this side waits on it.
      short revents = 0;
      const int ready = _Wait(POLLOUT | POLLIN, deadline, "take its request", revents, error);
      if (ready < 0) return 1;
      if (ready == 0) continue;
      if ((revents & POLLIN) != 0 && _TakeInput() <= 0) {
        error = _EndedError();
        return 1;
      }
      // An error or a hang-up goes on to send, whose failure then ends the loop.
      if ((revents & (POLLOUT | POLLERR | POLLHUP)) == 0) continue;
      // MSG_NOSIGNAL turns a closed channel into an error instead of a SIGPIPE that could end the
      // server. MSG_DONTWAIT keeps the waiting in _Wait, where the deadline is checked.
      const ssize_t n =
          send(_channel, piece.data() + sent, piece.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n <= 0) {
        error = _EndedError();
        return 1;
      }
      sent += static_cast<std::size_t>(n);
    }
  }
  return 0;
}

int VqmEditWorkerProcess::_Wait(short events, std::chrono::steady_clock::time_point deadline,
                                const char* stuck, short& revents, std::string& error) {
  if (_cancel && *_cancel) {
    // Killed before Stop, which would otherwise wait out the grace.
    kill(_pid, SIGKILL);
    Stop();
    error = "the server is stopping";
    return -1;
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // Once the error pipe has ended, _errors is -1 and poll ignores it, so its end does not wake
  // every later wait.
  pollfd fds[2] = {{_channel, events, 0}, {_errors, POLLIN, 0}};
  // The wait is cut in slices, so that a cancellation is seen within one.
  const int slice = static_cast<int>(std::min<long long>(left.count(), kCancelSlice));
  const int ready = left.count() > 0 ? poll(fds, 2, slice) : 0;
  if (ready < 0 && errno == EINTR) return 0;
  // With 250 ms left a slice of 100 ms passes and the caller waits again; with 60 ms left the
  // slice is 60 ms, and its passing means that the deadline is reached.
  if (ready == 0 && left.count() > kCancelSlice) return 0;
  if (ready <= 0) {
    // A worker that does not take its request or does not answer is stuck: it gets no grace.
    kill(_pid, SIGKILL);
    Stop();
    error = std::string("the worker did not ") + stuck + " within " +
            std::to_string(_timeout / 1000) + " s";
    return -1;
  }
  if (fds[1].revents != 0) _DrainErrors();
  revents = fds[0].revents;
  // Zero when only the standard error had something: the caller has nothing to do on the channel
  // yet.
  return revents != 0 ? 1 : 0;
}

ssize_t VqmEditWorkerProcess::_TakeInput() {
  char buffer[65536];
  ssize_t n = 0;
  do {
    n = recv(_channel, buffer, sizeof buffer, MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  // Nothing to read is no failure, and 0 would mean the end of the channel, so 1 is returned.
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 1;
  if (n > 0) _pending.append(buffer, static_cast<std::size_t>(n));
  return n;
}

int VqmEditWorkerProcess::_ReadLine(std::string& line, std::string& error) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(_timeout);
  // Where the line feed may be: the text before it was searched already.
  std::size_t searched = _taken;
  for (;;) {
    // With "a\nbc" pending, the first call returns "a" and sets _taken to 2. The next finds no
    // line feed, drops those 2 bytes, and searches only what arrives after "bc".
    std::size_t end = _pending.find('\n', searched);
    if (end != std::string::npos) {
      line.assign(_pending, _taken, end - _taken);
      _taken = end + 1;
      return 0;
    }
    // The lines taken are dropped only before more is read: many short lines in one read
    // are not each moved to the front.
    _pending.erase(0, _taken);
    _taken = 0;
    searched = _pending.size();
    short revents = 0;
    const int ready = _Wait(POLLIN, deadline, "answer", revents, error);
    if (ready < 0) return 1;
    if (ready == 0) continue;
    if (_TakeInput() <= 0) {
      error = _EndedError();
      return 1;
    }
  }
}

bool VqmEditWorkerProcess::_DrainErrors() {
  char buffer[4096];
  ssize_t n = read(_errors, buffer, sizeof buffer);
  if (n <= 0) {
    CloseFd(_errors);
    return false;
  }
  _errorText.append(buffer, static_cast<std::size_t>(n));
  if (_errorText.size() > kKeptErrorText) {
    // With 4090 bytes kept and 100 more read, the oldest 94 go.
    _errorText.erase(0, _errorText.size() - kKeptErrorText);
  }
  return true;
}

std::string VqmEditWorkerProcess::_EndedError() {
  const auto deadline = std::chrono::steady_clock::now() + kEndGrace;
  // The last message may still be in the pipe when the channel ends, so the pipe is read to its
  // end first. The deadline matters when another process holds the pipe open.
  while (_errors >= 0 && std::chrono::steady_clock::now() < deadline) {
    pollfd fd = {_errors, POLLIN, 0};
    if (poll(&fd, 1, 100) > 0 && !_DrainErrors()) break;
  }
  // Stop comes before StatusText because it sets _endStatus.
  Stop();
  const std::string message = LastMessage(_errorText);
  return message.empty() ? StatusText(_endStatus) : message;
}
