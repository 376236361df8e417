/*
 * Runs VqmEditWorkerProcess against real child processes, small scripts given to /bin/sh.
 * StartScript launches a script, whose first output line becomes ready; the tests then send
 * requests or stop the worker, and check the error text and IsRunning. The scripts answer, fail,
 * stay silent or flood their output, and some report back what they inherited. Short timeouts keep
 * the cases that wait for a silent worker brief.
 */
#include "VqmEditWorkerProcess.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "VqmTestTemporaryDirectory_testing.h"

namespace {
using Json = VqmEditWorkerProcess::Json;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Workers played by shell scripts.
const char kShell[] = "/bin/sh";

// With the default env the shell gets an empty environment. Scripts that run yes, head or sed are
// given PATH by their tests.
int StartScript(VqmEditWorkerProcess& worker, const std::string& script, Json& ready,
                std::string& error, const std::vector<std::string>& env = {}) {
  return worker.Start(kShell, {"-c", script}, env, ready, error);
}

// Answers each line with {"echo": line}.
const char kEcho[] = "echo '{\"ready\": true}'; while read l; do echo \"{\\\"echo\\\": $l}\"; done";

TEST(VqmEditWorkerProcessTest, AWorkerSaysItIsReadyAndAnswersEachRequest) {
  VqmEditWorkerProcess worker;
  Json ready;
  std::string error;
  ASSERT_EQ(StartScript(worker, kEcho, ready, error), 0) << error;
  EXPECT_EQ(ready, Json({{"ready", true}}));
  // Several rounds show that each call takes exactly its own answer and leaves the channel usable
  // for the next.
  for (int i = 0; i < 3; ++i) {
    Json answer;
    ASSERT_EQ(worker.Request({{"n", i}}, answer, error), 0) << error;
    EXPECT_EQ(answer, Json({{"echo", {{"n", i}}}}));
  }
  EXPECT_TRUE(worker.IsRunning());
  // The script's read fails once its input is closed, so this worker ends by itself within the
  // grace.
  worker.Stop();
  EXPECT_FALSE(worker.IsRunning());
}

TEST(VqmEditWorkerProcessTest, AWorkerThatCannotStartGivesItsReason) {
  static const struct {
    const char* script;
    const char* error;
  } kCases[] = {
      {"echo 'vqm: --locale: the locale \"xx\" is not available' >&2; exit 2",
       "--locale: the locale \"xx\" is not available"},
      {"echo '{\"error\": \"VisQualityPresetDefinition.xml not found\", \"status\": 2}'",
       "VisQualityPresetDefinition.xml not found"},
      {"exit 3", "the worker ended with status 3"},
      {"kill -9 $$", "the worker was ended by signal 9"},
      {"echo 'not json'", "the worker did not say that it is ready"},
  };
  // The cases take the different ways out of Start: the last message on the standard error with
  // its prefix removed, the "error" member of the first line, the exit status or the signal when
  // nothing was written, and a first line that does not parse.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.script);
    VqmEditWorkerProcess worker;
    Json ready;
    std::string error;
    EXPECT_EQ(StartScript(worker, c.script, ready, error), 1);
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(worker.IsRunning());
  }
}

TEST(VqmEditWorkerProcessTest, AMissingExecutableIsNoWorker) {
  VqmEditWorkerProcess worker;
  Json ready;
  std::string error;
  EXPECT_EQ(worker.Start("/nonexistent/vqm", {}, {}, ready, error), 1);
  // The path is in the text only when posix_spawn itself reports the failure. A child that started
  // and then ended would give its status instead.
  EXPECT_THAT(error, HasSubstr("/nonexistent/vqm"));
}

TEST(VqmEditWorkerProcessTest, AWorkerThatFailsLaterIsStoppedForGood) {
  static const struct {
    const char* script;
    const char* error;
  } kCases[] = {
      {"echo '{}'; read l; echo 'vqm: out of luck' >&2; exit 1", "out of luck"},
      {"echo '{}'; read l; echo 'garbage'; read l", "the worker's answer is not JSON"},
      {"echo '{}'; read l; exit 4", "the worker ended with status 4"},
  };
  // The second script reads once more after its garbage, so it is still alive when the answer is
  // refused, and Stop has to end it.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.script);
    VqmEditWorkerProcess worker;
    Json ready, answer;
    std::string error;
    ASSERT_EQ(StartScript(worker, c.script, ready, error), 0) << error;
    EXPECT_EQ(worker.Request({{"op", "definitions"}}, answer, error), 1);
    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(worker.IsRunning());
    // Refused by the check of IsRunning, before anything is written: a failed worker is not
    // started again by a request.
    EXPECT_EQ(worker.Request({{"op", "definitions"}}, answer, error), 1);
    EXPECT_EQ(error, "no worker runs");
  }
}

TEST(VqmEditWorkerProcessTest, AWorkerThatDoesNotAnswerInTimeIsKilled) {
  VqmEditWorkerProcess worker(300);
  Json ready, answer;
  std::string error;
  // exec puts sleep in the place of the shell, so the kill reaches the process that sleeps and no
  // child is left behind with the pipe open.
  ASSERT_EQ(StartScript(worker, "echo '{}'; exec sleep 30", ready, error), 0) << error;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(worker.Request({{"op", "check"}}, answer, error), 1);
  EXPECT_THAT(error, HasSubstr("did not answer"));
  EXPECT_FALSE(worker.IsRunning());
  // The timeout, then the grace given to a worker told to stop.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// Far more than a socket's or pipe's buffer holds.
Json LargeRequest() { return {{"op", "read"}, {"text", std::string(16 << 20, 'x')}}; }

TEST(VqmEditWorkerProcessTest, AWorkerThatDoesNotTakeALargeRequestInTimeIsKilled) {
  VqmEditWorkerProcess worker(1000);
  Json ready, answer;
  std::string error;
  ASSERT_EQ(StartScript(worker, "echo '{}'; exec sleep 60", ready, error), 0) << error;
  // The worker never reads, so the 16 MiB fill the socket's buffer and the failure comes from
  // sending; the text says "take its request", not "answer".
  EXPECT_EQ(worker.Request(LargeRequest(), answer, error), 1);
  // The limit is told in whole seconds: 1000 / 1000 gives 1.
  EXPECT_EQ(error, "the worker did not take its request within 1 s");
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_EQ(worker.Send({{"op", "read"}}, error), 1);
  EXPECT_EQ(error, "no worker runs");
}

TEST(VqmEditWorkerProcessTest, AWorkerThatWritesMuchBeforeTakingALargeRequestGetsIt) {
  // Each worker fills its channel or its standard error before it reads: the request is sent
  // while what it writes is taken.
  static const struct {
    const char* script;
    Json answer;
  } kCases[] = {
      {"echo '{}'; yes '{\"x\": 1}' | head -n 200000; head -n 1 >/dev/null; echo '{\"done\": 1}'",
       {{"x", 1}}},
      {"echo '{}'; yes e | head -n 2000000 >&2; head -n 1 >/dev/null; echo '{\"done\": 1}'",
       {{"done", 1}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.script);
    // The limit is generous because megabytes pass in both directions: 200000 lines of 9 bytes are
    // 1.8 MB on the channel, and 2000000 lines of 2 bytes are 4 MB on the standard error.
    VqmEditWorkerProcess worker(20000);
    Json ready, answer;
    std::string error;
    ASSERT_EQ(
        StartScript(worker, c.script, ready, error, {std::string("PATH=") + std::getenv("PATH")}),
        0)
        << error;
    ASSERT_EQ(worker.Request(LargeRequest(), answer, error), 0) << error;
    // In the first case the answer is the first of the flooded lines, since Receive takes one
    // line; the others, "done" among them, are not read by this call.
    EXPECT_EQ(answer, c.answer);
    // The script may have finished by now. IsRunning looks at _pid, which stays set until Stop.
    EXPECT_TRUE(worker.IsRunning());
  }
}

TEST(VqmEditWorkerProcessTest, AWorkerGetsOnlyTheGivenEnvironmentAndNoOtherDescriptors) {
  // Opened without O_CLOEXEC, so that it would reach the worker if Start did not close the
  // descriptors above the standard error.
  const int inherited = open("/dev/null", O_RDONLY);
  ASSERT_GE(inherited, 3);
  const std::string script = "echo \"{\\\"env\\\": \\\"$VQM_EDIT_TEST $HOME\\\", \\\"fd\\\": " +
                             std::string("$(test -e /proc/self/fd/") + std::to_string(inherited) +
                             " && echo true || echo false)}\"";
  VqmEditWorkerProcess worker;
  Json ready;
  std::string error;
  ASSERT_EQ(StartScript(worker, script, ready, error, {"VQM_EDIT_TEST=given"}), 0) << error;
  close(inherited);
  // HOME is not in the given environment and expands to nothing, which leaves the blank after
  // "given".
  EXPECT_EQ(ready["env"], "given ");
  EXPECT_EQ(ready["fd"], false);
}

TEST(VqmEditWorkerProcessTest, AWorkerHasNoSignalBlockedOrIgnoredThatTheServerBlocksOrIgnores) {
  sigset_t stop, before;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  // The mask and the ignored signal are set before Start, because a child inherits both unless the
  // spawn attributes reset them.
  pthread_sigmask(SIG_BLOCK, &stop, &before);
  auto* const previous = signal(SIGPIPE, SIG_IGN);
  VqmEditWorkerProcess worker;
  Json ready;
  std::string error;
  const int started =
      StartScript(worker,
                  "echo \"{\\\"blocked\\\": \\\"$(sed -n 's/^SigBlk:.//p' /proc/$$/status)\\\", "
                  "\\\"ignored\\\": \\\"$(sed -n 's/^SigIgn:.//p' /proc/$$/status)\\\"}\"",
                  ready, error, {std::string("PATH=") + std::getenv("PATH")});
  // Put back before the first assertion, which would leave the test early and pass the changed
  // signals on to the tests after it.
  signal(SIGPIPE, previous);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ASSERT_EQ(started, 0) << error;
  const unsigned long long blocked = std::stoull(ready["blocked"].get<std::string>(), nullptr, 16);
  const unsigned long long ignored = std::stoull(ready["ignored"].get<std::string>(), nullptr, 16);
  // The status file shows each set as a hexadecimal mask with signal n at bit n - 1: SIGTERM, 15,
  // is 0x4000 and SIGPIPE, 13, is 0x1000.
  EXPECT_EQ(blocked & (1ull << (SIGTERM - 1)), 0u);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u);
}

TEST(VqmEditWorkerProcessTest, StoppingEndsAWorkerThatIgnoresItsInput) {
  VqmEditWorkerProcess worker;
  Json ready;
  std::string error;
  ASSERT_EQ(StartScript(worker, "echo '{}'; exec sleep 30", ready, error), 0) << error;
  // sleep does not read its input, so closing the channel has no effect on it and Stop has to kill
  // it after the grace.
  worker.Stop();
  EXPECT_FALSE(worker.IsRunning());
  Json answer;
  EXPECT_EQ(worker.Request({{"op", "definitions"}}, answer, error), 1);
}

// The worker makes its folders in the one it is given, which goes with it however it ends: on
// its own, killed for its time limit, killed by a signal, or stopped.
TEST(VqmEditWorkerProcessTest, AWorkersFolderGoesWithItHoweverItEnds) {
  const VqmTestTemporaryDirectory temporary;
  // Fills its folder as a reading does, tells it, then does what the case says.
  const std::string start =
      "mkdir \"$VQM_WORKER_FOLDER/vqm-r\" && echo text > \"$VQM_WORKER_FOLDER/vqm-r/stdin\"; "
      "echo \"{\\\"folder\\\": \\\"$VQM_WORKER_FOLDER\\\"}\"; ";
  static const struct {
    const char* then;
    bool stop;  // stopped by the caller rather than ended by its request
  } kCases[] = {
      {"read l; exit 4", false},
      {"exec sleep 30", false},
      {"read l; kill -9 $$", false},
      {"exec sleep 30", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.then);
    // The short limit bounds the case that sleeps through its request: Request gives up after 500
    // ms.
    VqmEditWorkerProcess worker(500);
    Json ready, answer;
    std::string error;
    ASSERT_EQ(StartScript(worker, start + c.then, ready, error,
                          {std::string("PATH=") + std::getenv("PATH")}),
              0)
        << error;
    const std::string folder = ready["folder"].get<std::string>();
    EXPECT_EQ(folder.rfind(temporary.Path() + "/vqm-worker-", 0), 0u) << folder;
    EXPECT_TRUE(std::filesystem::exists(folder + "/vqm-r/stdin"));
    if (c.stop) {
      worker.Stop();
    } else {
      EXPECT_EQ(worker.Request({{"op", "read"}}, answer, error), 1);
    }
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_THAT(temporary.Left(), IsEmpty());
  }
}
}  // namespace
