#include "VqmShowReadings.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>

#include "VqmEditWorkerProcess.h"
#include "VqmSession.h"

namespace {
// How long a reading may take: a whole reading of a large file on a busy machine.
const int kReadingTimeout = 600000;

struct Outcome {
  int status = 0;
  std::string error;
};

// Reads one situation in a fresh process into reading.document.
Outcome ReadOne(const std::string& executable, const std::vector<std::string>& environment,
                VqmShowReadings::Reading& reading) {
  std::vector<std::string> args = {"show", "--worker"};
  const std::vector<std::string> given = reading.options.ToArguments();
  args.insert(args.end(), given.begin(), given.end());
  VqmEditWorkerProcess worker(kReadingTimeout);
  Outcome outcome;
  if (worker.Start(executable, args, environment, reading.document, outcome.error) != 0) {
    const int exit = worker.GetExitStatus();
    outcome.status = exit > 0 ? exit : 1;
  }
  return outcome;
}
}  // namespace

int VqmShowReadings::Run(std::vector<Reading>& readings, const VqmOptions& sessionOptions,
                         std::string& error) {
  const std::string executable = VqmSession::ExecutablePath();
  if (executable.empty()) {
    error = "cannot tell the path of the running vqm";
    return 1;
  }
  const std::vector<std::string> environment = sessionOptions.ChildEnvironment();
  std::vector<Outcome> outcomes(readings.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < readings.size(); i = next++) {
      try {
        outcomes[i] = ReadOne(executable, environment, readings[i]);
      } catch (const std::bad_alloc&) {
        // A large document under a limit on the process's memory: this reading fails.
        readings[i].document = Json();
        outcomes[i] = {2, "out of memory"};
      }
    }
  };
  const std::size_t count =
      std::min<std::size_t>(readings.size(), std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < count; ++i) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      // No more threads to be had (a limit on the process): fewer share the readings.
      break;
    }
  }
  work();
  for (std::thread& thread : threads) thread.join();
  for (const Outcome& outcome : outcomes) {
    if (outcome.status != 0) {
      error = outcome.error;
      return outcome.status;
    }
  }
  return 0;
}
