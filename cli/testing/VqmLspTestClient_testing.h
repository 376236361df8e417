// VqmLspTestClient: a scripted language client for the tests of "vqm lsp". It runs the built vqm
// with the given arguments in an environment of its own (as VqmTestProcess does), writes frames
// to its standard input and reads the frames of its standard output, keeping what it writes on
// standard error. Every read has a time limit, so that a server that does not answer fails the
// test instead of hanging it. Used by the cli tests only.
#ifndef VQM_LSP_TEST_CLIENT_TESTING_H
#define VQM_LSP_TEST_CLIENT_TESTING_H

#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "VqmLspMessageReader.h"

class VqmLspTestClient {
 public:
  using Json = nlohmann::ordered_json;

  // Starts "vqm ARGS".
  explicit VqmLspTestClient(const std::vector<std::string>& args);
  // Closes the server's input and waits for it.
  ~VqmLspTestClient();

  // Writes raw bytes to the server.
  void Write(const std::string& bytes);
  // Sends a request and answers its response (other messages that come first are kept).
  Json Request(const std::string& method, const Json& params);
  void Notify(const std::string& method, const Json& params);
  // The next message the server sends; null when none comes within the limit.
  Json Next(int milliseconds = 20000);
  // The next notification of method, passing over others; null when none comes.
  Json NextNotification(const std::string& method, int milliseconds = 20000);
  // initialize (with options as initializationOptions) and initialized.
  Json Initialize(const Json& options = nullptr);
  // Closes the server's input and answers its exit status.
  int Wait();
  // What the server wrote on its standard error so far.
  std::string Errors();
  // The server's process id.
  pid_t GetPid() const { return _pid; }

 private:
  bool _Fill(int milliseconds);

  pid_t _pid = -1;
  int _in = -1;
  int _out = -1;
  int _err = -1;
  int _nextId = 1;
  int _status = -1;
  VqmLspMessageReader _reader;
  std::vector<Json> _pending;
  std::string _errors;
};

#endif
