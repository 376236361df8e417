/*
 * Runs the built vqm as a real process and talks to it as its users do: over HTTP to the server,
 * and in JSON lines over pipes to a worker. RunningTool starts the tool in the background and ends
 * it at the latest in its destructor, so a failed assertion leaves no process behind. The server
 * tests read the printed address first, since it tells both the port and that requests can be
 * sent. Runs that must fail at once go through VqmTestProcess instead.
 */
#include "VqmEditCommand.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <thread>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "VqmExitStatus.h"
#include "VqmTestProcess_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// The built vqm running in the background, with its standard input and output in pipes, in an
// environment of its own as VqmTestProcess gives it.
class RunningTool {
 public:
  // Starts the tool with args after the program name. If a pipe or the start fails, _pid is -1,
  // and the tests notice by the missing output.
  explicit RunningTool(const std::vector<std::string>& args) {
    std::vector<std::string> text = {VQM_EXECUTABLE};
    text.insert(text.end(), args.begin(), args.end());
    // A fixed locale keeps messages the same on each machine; beyond it only the four variables
    // named below are passed on, where they are set.
    std::vector<std::string> environment = {"LC_ALL=C"};
    for (const char* name : {"PATH", "LD_LIBRARY_PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name))
        environment.push_back(std::string(name) + "=" + value);
    }
    std::vector<char*> argv, envp;
    // The pointers lead into the strings of text and environment, so both vectors must be complete
    // by now and live until the spawn. The null pointers added below end the lists.
    for (std::string& arg : text) argv.push_back(arg.data());
    for (std::string& entry : environment) envp.push_back(entry.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    int in[2], out[2];
    // With O_CLOEXEC the tool keeps only the copies made by dup2. Otherwise it would hold the
    // write end of its own input and never see that input end.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (posix_spawn(&_pid, VQM_EXECUTABLE, &actions, nullptr, argv.data(), envp.data()) != 0) {
      // After a failed spawn the value of _pid is unspecified, and the destructor must not signal
      // a process that is not ours.
      _pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The tool's ends are closed here: with out[1] still open in the test, ReadLine would not see
    // the end of the output.
    close(in[0]);
    close(out[1]);
    _in = in[1];
    _out = out[0];
  }

  // A tool that Wait has already collected has _pid -1 and is left alone. Any other is killed and
  // waited for, so that no zombie remains.
  ~RunningTool() {
    CloseInput();
    if (_pid > 0) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
    close(_out);
  }

  void Write(const std::string& text) {
    EXPECT_EQ(write(_in, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  // Ends the tool's input. The -1 keeps the destructor from closing the same number again, which
  // could by then belong to another file.
  void CloseInput() {
    if (_in >= 0) close(_in);
    _in = -1;
  }

  // The next line of the standard output, "" when none comes within 30 seconds.
  std::string ReadLine() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (_pending.find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      pollfd fd = {_out, POLLIN, 0};
      // Waits in steps of 100 ms, so the deadline is checked even when the tool stays silent.
      if (poll(&fd, 1, 100) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(_out, buffer, sizeof buffer);
      // The end of the output stops the wait at once; text without a final newline stays in
      // _pending and is not returned.
      if (n <= 0) break;
      // One read can bring part of a line or several lines; what follows the first newline waits
      // in _pending for the next call.
      _pending.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t end = _pending.find('\n');
    if (end == std::string::npos) return "";
    std::string line = _pending.substr(0, end);
    _pending.erase(0, end + 1);
    return line;
  }

  void Signal(int signal) { kill(_pid, signal); }

  // The exit status, or -1 when the tool did not end within 30 seconds.
  int Wait() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      // WNOHANG makes this a poll every 20 ms instead of a wait without limit.
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        // The process is collected and its number may be reused, so the destructor must not signal
        // it.
        _pid = -1;
        // Death by a signal is told as the shell does it: SIGKILL, number 9, gives 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

 private:
  pid_t _pid = -1;
  int _in = -1;
  int _out = -1;
  std::string _pending;
};

int PortOf(const std::string& line) {
  std::smatch match;
  return std::regex_search(line, match, std::regex("http://127\\.0\\.0\\.1:([0-9]+)/"))
             ? std::stoi(match[1])
             : 0;
}

TEST(VqmEditCommandTest, ServesOnLoopbackUntilAStopSignal) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    // Port 0 lets the system choose a free port, so tests running side by side do not collide.
    RunningTool tool(VqmTestProcess::FixtureArgs("edit", {"--port", "0"}));
    const std::string line = tool.ReadLine();
    EXPECT_THAT(line, HasSubstr("serving the static definitions on http://127.0.0.1:"));
    const int port = PortOf(line);
    ASSERT_GT(port, 0) << line;
    httplib::Client client("127.0.0.1", port);
    auto session = client.Get("/api/session");
    // The result is empty when no response came, and must not be dereferenced then.
    ASSERT_TRUE(session);
    EXPECT_EQ(session->status, 200);
    EXPECT_EQ(Json::parse(session->body)["choices"]["gpuName"], "Test Device");
    tool.Signal(signal);
    EXPECT_EQ(tool.Wait(), 0);
  }
}

// If two servers could share the port, the system might spread the connections over both, and a
// single request could reach the first by chance; hence several requests, each over a new client.
TEST(VqmEditCommandTest, ASecondServerOnTheSamePortIsRefused) {
  RunningTool first(VqmTestProcess::FixtureArgs("edit", {"--port", "0"}));
  const int port = PortOf(first.ReadLine());
  ASSERT_GT(port, 0);
  const std::string text = std::to_string(port);
  VqmTestProcess::Result second =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("edit", {"--port", text}));
  EXPECT_EQ(second.status, VqmExitStatus::kUnusable);
  EXPECT_EQ(second.err,
            "vqm: cannot listen on 127.0.0.1 port " + text + ": it is in use by another program\n");
  EXPECT_EQ(second.out, "");
  // Every request still reaches the first server.
  for (int i = 0; i < 4; ++i) {
    httplib::Client client("127.0.0.1", port);
    auto session = client.Get("/api/session");
    ASSERT_TRUE(session);
    EXPECT_EQ(session->status, 200);
  }
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
}

TEST(VqmEditCommandTest, WhatCannotBeServedIsAUsageError) {
  // Occupies a loopback port for the third case. The zeroed address asks for port 0, so the system
  // picks one, and getsockname reads back which.
  const int busy = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(busy, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(busy, 1), 0);
  ASSERT_EQ(getsockname(busy, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string busyPort = std::to_string(ntohs(address.sin_port));
  // 70000 lies above the range and "many" is no number; the other cases have a valid port option
  // or none and fail for the reason their text gives.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } kCases[] = {
      {{"--port", "70000"}, "--port"},
      {{"--port", "many"}, "--port"},
      {{"--port", busyPort}, "cannot listen on 127.0.0.1 port " + busyPort},
      {{"--graphic-path", VqmTestProcess::Fixture("catalogs")},
       "VisQualityPresetDefinition.xml not found on the graphic path"},
      {{"--locale", "xx_XX.NOWHERE"}, "--locale: the locale \"xx_XX.NOWHERE\" is not available"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    VqmTestProcess::Result run = VqmTestProcess::Run(VqmTestProcess::FixtureArgs("edit", c.args));
    EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
    EXPECT_THAT(run.err, HasSubstr(c.error));
    // No address may be printed for a server that does not serve.
    EXPECT_EQ(run.out, "");
  }
  close(busy);
}

TEST(VqmEditCommandTest, TheWorkerAnswersEachRequestLineUntilItsInputEnds) {
  RunningTool worker(VqmTestProcess::FixtureArgs("edit", {"--worker"}));
  // The worker's first line comes unasked. With false as the last argument, bad JSON gives a
  // discarded value instead of an exception.
  Json ready = Json::parse(worker.ReadLine(), nullptr, false);
  EXPECT_EQ(ready["definitionFile"],
            VqmTestProcess::Fixture("graphic/VisQualityPresetDefinition.xml"));
  // Three requests in one write: the worker must split its input at the newlines. The unknown
  // operation and the line that is no JSON get the same answer, which the loop below expects
  // twice.
  worker.Write("{\"op\": \"definitions\"}\n{\"op\": \"bogus\"}\nnot json\n");
  // The number 1 is refused, since values must be texts; the next request sends "false" as a text
  // and is checked.
  worker.Write("{\"op\": \"check\", \"preset\": \"Low\", \"values\": {\"Shadows\": 1}}\n");
  worker.Write("{\"op\": \"check\", \"preset\": \"Low\", \"values\": {\"Shadows\": \"false\"}}\n");
  // The requests already written are still answered; after them the worker meets the end of its
  // input and exits with 0.
  worker.CloseInput();
  Json definitions = Json::parse(worker.ReadLine(), nullptr, false);
  EXPECT_THAT(definitions["result"]["parameters"], SizeIs(8));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Json::parse(worker.ReadLine(), nullptr, false),
              Json({{"error", "unknown request"}, {"status", VqmExitStatus::kUnusable}}));
  }
  EXPECT_EQ(Json::parse(worker.ReadLine(), nullptr, false),
            Json({{"error", "the value of Shadows is not a text"},
                  {"status", VqmExitStatus::kUnusable}}));
  Json check = Json::parse(worker.ReadLine(), nullptr, false);
  EXPECT_EQ(check["result"]["preset"]["name"], "Low");
  // No answer is left over: one line came for each of the five requests, besides the first one.
  EXPECT_EQ(worker.ReadLine(), "");
  EXPECT_EQ(worker.Wait(), 0);
}

TEST(VqmEditCommandTest, AWorkerWithoutDefinitionFileSaysWhyAndEnds) {
  RunningTool worker(VqmTestProcess::FixtureArgs(
      "edit", {"--worker", "--graphic-path", VqmTestProcess::Fixture("catalogs")}));
  Json ready = Json::parse(worker.ReadLine(), nullptr, false);
  EXPECT_THAT(ready["error"].get<std::string>(), HasSubstr("not found on the graphic path"));
  EXPECT_EQ(ready["status"], VqmExitStatus::kUnusable);
  // The input is still open here, so the worker must end by itself after reporting the error.
  EXPECT_EQ(worker.Wait(), VqmExitStatus::kUnusable);
}
}  // namespace
