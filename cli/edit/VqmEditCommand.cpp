/*
 * Runs "vqm edit" in one of two roles, chosen by the hidden flag --worker. The server role starts
 * VqmEditServer with the path of this executable, serves on the calling thread and leaves the stop
 * signals to a second thread, which calls Stop. The worker role answers requests from standard
 * input on a channel until Serve returns.
 */
#include "VqmEditCommand.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <thread>

#include "VqmEditServer.h"
#include "VqmEditWorker.h"
#include "VqmEditWorkerProcess.h"
#include "VqmExitStatus.h"
#include "VqmSession.h"

const char* VqmEditCommand::GetDescription() const {
  return "Serve a quality editor in the browser on 127.0.0.1, with the tools' checks and live "
         "reload of the definition file";
}

void VqmEditCommand::DeclareOptions(CLI::App& subcommand) {
  // The parser refuses a port outside the range before Run is called. The range stands in the
  // option's text already, so the check's own description is left empty.
  subcommand
      .add_option("--port", _port, "TCP port on 127.0.0.1, 0 to 65535; default 0: a free one")
      ->type_name("N")
      ->check(CLI::Range(0, 65535).description(""));
  // The server's own workers; not for users.
  subcommand.add_flag("--worker", _worker)->group("");
}

int VqmEditCommand::Run(VqmSession& session, std::string&, std::string& error) {
  return _worker ? _RunWorker(session, error) : _RunServer(session, error);
}

int VqmEditCommand::_RunServer(VqmSession& session, std::string& error) const {
  // The server runs the tool anew as its workers.
  const std::string executable = VqmSession::ExecutablePath();
  if (executable.empty()) {
    error = "cannot tell the path of the running vqm";
    return 1;
  }
  // The stop signals are taken by one thread; block them before any other thread exists.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads inherit this mask from their creator, so a stop signal stays pending until sigwait
  // below takes it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  VqmEditServer server(executable, session.GetOptions());
  // Returns before the waiter thread exists, so there is nothing to join on this path.
  if (server.Start(_port, error) != 0) return VqmExitStatus::kUnusable;
  std::cout << "vqm edit: serving the " << session.GetRenderMode().name
            << " definitions on http://127.0.0.1:" << server.GetPort() << "/ (stop with Ctrl-C)"
            << std::endl;
  std::atomic<bool> signalled{false};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    signalled = true;
    server.Stop();
  });
  server.Serve();
  // Serve can also return without a signal. The waiter then still sits in sigwait, and join would
  // hang without this SIGTERM to wake it.
  if (!signalled) pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  return 0;
}

int VqmEditCommand::_RunWorker(VqmSession& session, std::string& error) {
  const int channel = VqmEditWorkerProcess::TakeChannel(error);
  if (channel < 0) return 1;
  VqmEditWorker worker(session);
  const int status = worker.Serve(std::cin, channel, error);
  // The descriptor from TakeChannel belongs to this function and stays open until Serve is done.
  close(channel);
  return status;
}
