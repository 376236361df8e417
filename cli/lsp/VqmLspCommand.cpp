#include "VqmLspCommand.h"

#include <signal.h>
#include <unistd.h>

#include "VqmEditWorkerProcess.h"
#include "VqmLspServer.h"
#include "VqmLspWorker.h"
#include "VqmSession.h"

const char* VqmLspCommand::GetDescription() const {
  return "Serve definition files to an editor's Language Server Protocol client on standard input "
         "and output: diagnostics, hover, completion, definitions and outline";
}

void VqmLspCommand::DeclareOptions(CLI::App& subcommand) {
  // The server's own workers; not for users.
  subcommand.add_flag("--worker", _worker)->group("");
  subcommand.add_option("--worker-timeout", _workerTimeout)
      ->check(CLI::Range(1, 24 * 3600 * 1000))
      ->group("");
}

int VqmLspCommand::Run(VqmSession& session, std::string&, std::string& error) {
  // The protocol goes out on a descriptor of its own; whatever else writes on the standard
  // output (the library, the host) goes to the standard error.
  const int channel = VqmEditWorkerProcess::TakeChannel(error);
  if (channel < 0) return 1;
  int status = 0;
  if (_worker) {
    VqmLspWorker worker(session);
    status = worker.Serve(STDIN_FILENO, channel, error);
  } else {
    // A client that goes away must not end the server by a signal in the middle of a write.
    signal(SIGPIPE, SIG_IGN);
    VqmLspServer server(VqmSession::ExecutablePath(), session.GetOptions(), _workerTimeout);
    status = server.Serve(STDIN_FILENO, channel);
    if (status != 0) error = "lsp: the client ended without \"shutdown\" and \"exit\"";
  }
  close(channel);
  return status;
}
