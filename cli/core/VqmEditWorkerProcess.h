// VqmEditWorkerProcess: the "vqm edit" server's (and the language server's) handle on one worker, a
// child process that set up the host and initialised the tools of one set of choices
// (VqmEditWorker). Every initialisation gets a fresh process, because the library fixes some values
// at their first use in a process.
//
// The worker answers one JSON line for each JSON line it is sent, over a socket that is its
// standard input and output; its first line says whether it is ready. What it writes on its
// standard error is kept and becomes the error when it ends without answering. An answer that
// does not come within the timeout, a request the worker does not take within it, or a worker
// that ends, stops the worker for good.
// Not thread-safe: the server serialises the calls. Destruction stops the worker.
#ifndef VQM_EDIT_WORKER_PROCESS_H
#define VQM_EDIT_WORKER_PROCESS_H

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class VqmEditWorkerProcess {
 public:
  using Json = nlohmann::ordered_json;

  // A worker whose answers (the first line included) must come within timeoutMilliseconds; a
  // wait for one ends at once, as a failure, when cancel (when given) becomes true.
  explicit VqmEditWorkerProcess(int timeoutMilliseconds = 30000,
                                const std::atomic<bool>* cancel = nullptr);
  ~VqmEditWorkerProcess();
  VqmEditWorkerProcess(const VqmEditWorkerProcess&) = delete;
  VqmEditWorkerProcess& operator=(const VqmEditWorkerProcess&) = delete;

  // Runs executable with args in the environment env ("NAME=VALUE" entries) and reads its first
  // line into ready: 0, or 1 with error saying why there is no worker.
  int Start(const std::string& executable, const std::vector<std::string>& args,
            const std::vector<std::string>& env, Json& ready, std::string& error);
  // Sends request and reads the answer: 0, or 1 with error when the worker is gone.
  int Request(const Json& request, Json& answer, std::string& error);
  // The halves of Request, for a worker that answers a request in several lines: sends request,
  // or reads the next line of the answer: 0, or 1 with error when the worker is gone.
  int Send(const Json& request, std::string& error);
  // Sends request followed by payload, its bytes as they are, for a worker that reads them so
  // (its request line says how many): 0, or 1 with error when the worker is gone.
  int Send(const Json& request, std::string_view payload, std::string& error);
  int Receive(Json& answer, std::string& error);
  // The exit status of the last worker that ended by itself, -1 when none did.
  int GetExitStatus() const;
  // The most memory the running worker has held so far (its peak resident set), in KiB; 0 when
  // it cannot be told.
  long GetPeakMemoryKiB() const;
  // Whether the worker runs and has not failed.
  bool IsRunning() const { return _pid > 0; }
  // Closes the worker's input, waits a moment for it to end, then kills it.
  void Stop();

  // On the worker's side: a descriptor for the answers, made from the standard output, which
  // then goes to the standard error; -1 with error set when it cannot be had.
  static int TakeChannel(std::string& error);
  // On the worker's side: writes document as one line on channel; false when it cannot.
  static bool WriteLine(int channel, const Json& document);

 private:
  // Writes line, then payload, to the worker within the timeout, keeping what it writes
  // meanwhile: 0, or 1 with error, the worker stopped.
  int _Write(std::string_view line, std::string_view payload, std::string& error);
  // Reads one line from the worker into line, keeping its standard error: 0, or 1 with error.
  int _ReadLine(std::string& line, std::string& error);
  // Waits at most one slice for events on the channel, keeping what the worker writes on its
  // standard error: 1 with the channel's events in revents, 0 when the caller is to wait again,
  // -1 with error set when the server stops or deadline passed (the worker is then killed;
  // stuck is what it did not do in time, "answer").
  int _Wait(short events, std::chrono::steady_clock::time_point deadline, const char* stuck,
            short& revents, std::string& error);
  // Appends what the worker has written on the channel to _pending, without waiting: the count
  // taken (1 when there was nothing yet), 0 at the channel's end, -1 on an error.
  ssize_t _TakeInput();
  // Keeps what the worker wrote on its standard error; false at its end.
  bool _DrainErrors();
  // The error for a worker that ended: its last message, else how it ended.
  std::string _EndedError();

  int _timeout;
  const std::atomic<bool>* _cancel;
  pid_t _pid = -1;
  // How the last worker ended, as waitpid tells it.
  int _endStatus = -1;
  int _channel = -1;
  int _errors = -1;
  std::string _pending;
  // The bytes of _pending whose lines were read.
  std::size_t _taken = 0;
  std::string _errorText;
};

#endif
