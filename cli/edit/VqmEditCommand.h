// VqmEditCommand: "vqm edit", a quality editor in the browser. It starts a local web server
// (VqmEditServer) on 127.0.0.1, prints its address and serves until interrupted (SIGINT or
// SIGTERM, then exit status 0). The page shows what a host's quality editor shows for the chosen
// render mode, graphics device and environment, runs the tools' checks on the values the user
// changes, and reloads the definitions when the definition file changes on disk.
//
// With the hidden flag --worker, the same command is one of the server's worker processes
// (VqmEditWorker), talking JSON lines on its standard input and output.
#ifndef VQM_EDIT_COMMAND_H
#define VQM_EDIT_COMMAND_H

#include <string>

#include "VqmCommand.h"

class VqmEditCommand : public VqmCommand {
 public:
  const char* GetName() const override { return "edit"; }
  const char* GetDescription() const override;
  void DeclareOptions(CLI::App& subcommand) override;
  bool NeedsTools() const override { return false; }
  // The page is the output; there is no document to write as JSON.
  bool UsesOption(const std::string& option) const override { return option != "--json"; }
  int Run(VqmSession& session, std::string& out, std::string& error) override;

 private:
  // Serves the page until a stop signal; the exit status.
  int _RunServer(VqmSession& session, std::string& error) const;
  // Answers the server's requests on the standard input and output; the exit status.
  static int _RunWorker(VqmSession& session, std::string& error);

  int _port = 0;
  bool _worker = false;
};

#endif
