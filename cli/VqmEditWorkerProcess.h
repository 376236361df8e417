// VqmEditWorkerProcess: the "vqm edit" server's handle on one worker, a child process that set up
// the host and initialised the tools of one set of choices (VqmEditWorker). Every initialisation
// gets a fresh process, because the library fixes some values at their first use in a process.
//
// The worker answers one JSON line for each JSON line it is sent, over a socket that is its
// standard input and output; its first line says whether it is ready. What it writes on its
// standard error is kept and becomes the error when it ends without answering. An answer that
// does not come within the timeout, or a worker that ends, stops the worker for good.
// Used by "vqm edit" (one worker per set of choices) and "vqm lint" (one worker per situation).
// Not thread-safe: the owner serialises the calls on one handle; several handles may be used on
// several threads. Destruction stops the worker.
#ifndef VQM_EDIT_WORKER_PROCESS_H
#define VQM_EDIT_WORKER_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class VqmEditWorkerProcess {
 public:
  using Json = nlohmann::ordered_json;

  explicit VqmEditWorkerProcess(int timeoutMilliseconds = 30000);
  ~VqmEditWorkerProcess();
  VqmEditWorkerProcess(const VqmEditWorkerProcess&) = delete;
  VqmEditWorkerProcess& operator=(const VqmEditWorkerProcess&) = delete;

  // Runs executable with args in the environment env ("NAME=VALUE" entries) and reads its first
  // line into ready: 0, or 1 with error saying why there is no worker.
  int Start(const std::string& executable, const std::vector<std::string>& args,
            const std::vector<std::string>& env, Json& ready, std::string& error);
  // Sends request and reads the answer: 0, or 1 with error when the worker is gone.
  int Request(const Json& request, Json& answer, std::string& error);
  // The path of the running executable, which runs again as its own workers; "" when unknown.
  static std::string RunningExecutable();
  // In the worker: moves the standard output, the channel to the parent, to a descriptor of its
  // own and sends what else writes on the standard output to the standard error. The channel's
  // descriptor, or -1 when it cannot be set up.
  static int TakeChannel();
  // In the worker: writes document as one line on channel; false when the parent went away.
  static bool WriteLine(int channel, const Json& document);

  // Whether the worker runs and has not failed.
  bool IsRunning() const { return _pid > 0; }
  // Closes the worker's input, waits a moment for it to end, then kills it.
  void Stop();

 private:
  // Reads one line from the worker into line, keeping its standard error: 0, or 1 with error.
  int _ReadLine(std::string& line, std::string& error);
  // Keeps what the worker wrote on its standard error; false at its end.
  bool _DrainErrors();
  // The error for a worker that ended: its last message, else how it ended.
  std::string _EndedError();

  int _timeout;
  pid_t _pid = -1;
  // How the last worker ended, as waitpid tells it.
  int _endStatus = 0;
  int _channel = -1;
  int _errors = -1;
  std::string _pending;
  std::string _errorText;
};

#endif
