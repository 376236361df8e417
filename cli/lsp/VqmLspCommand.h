// VqmLspCommand: "vqm lsp", a language server for definition files on standard input and output
// (VqmLspServer), for any editor with a Language Server Protocol client. The common options give
// the situation that the documents are read in, which the client's "initializationOptions" and
// configuration change. Only protocol messages go to standard output; the log goes to standard
// error. Exit status 0 after "shutdown" and "exit", 1 when the client ends otherwise.
//
// With the hidden flag --worker, the same command is one of the server's worker processes
// (VqmLspWorker), talking JSON lines on its standard input and output. The hidden option
// --worker-timeout=MS gives the server's workers another time to read a document than
// VqmLspServer::kWorkerTimeout (for tests that hold a worker up on purpose).
#ifndef VQM_LSP_COMMAND_H
#define VQM_LSP_COMMAND_H

#include <string>

#include "VqmCommand.h"
#include "VqmLspServer.h"

class VqmLspCommand : public VqmCommand {
 public:
  const char* GetName() const override { return "lsp"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App& subcommand) override;
  bool NeedsTools() const override { return false; }
  // The server writes protocol messages only.
  bool UsesOption(const std::string& option) const override { return option != "--json"; }
  // The protocol comes on standard input.
  VqmInputFile::Inputs GetInputs() const override { return {{"the protocol", "-"}}; }
  int Run(VqmSession& session, std::string& out, std::string& error) override;

 private:
  bool _worker = false;
  int _workerTimeout = VqmLspServer::kWorkerTimeout;
};

#endif
