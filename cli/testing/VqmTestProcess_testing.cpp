/*
 * Runs a program to its end and collects its exit status and both outputs. Run and RunWithInput go
 * through RunProgram, which has Spawn make the pipes and start the child, writes the input, drains
 * the outputs and only then waits for the exit. A caller that uses Spawn alone can talk to the
 * running child, but must close the returned descriptors and wait for the process itself. The
 * other functions build fixture paths and arguments and read files.
 */
#include "VqmTestProcess_testing.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {
// Reads both pipes to their end, into out and err.
void Drain(int outFd, int errFd, std::string& out, std::string& err) {
  // Both pipes are polled together: a child that fills one of them while only the other is being
  // read would block for good.
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* targets[2] = {&out, &err};
  int open = 2;
  while (open > 0 && poll(fds, 2, -1) >= 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        targets[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        // poll skips negative descriptors, so the finished pipe drops out while the other is still
        // read.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}
}  // namespace

VqmTestProcess::Result VqmTestProcess::Run(const std::vector<std::string>& args,
                                           const std::vector<std::string>& env) {
  return RunProgram(VQM_EXECUTABLE, args, env);
}

VqmTestProcess::Result VqmTestProcess::RunWithInput(const std::vector<std::string>& args,
                                                    const std::string& input) {
  return RunProgram(VQM_EXECUTABLE, args, {}, input);
}

VqmTestProcess::Child VqmTestProcess::Spawn(const std::string& program,
                                            const std::vector<std::string>& args,
                                            const std::vector<std::string>& env, bool withInput) {
  std::vector<std::string> environment;
  for (const char* name : {"PATH", "LD_LIBRARY_PATH", "TMPDIR", "ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  }
  environment.insert(environment.end(), env.begin(), env.end());
  std::vector<std::string> argvText = {program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  // The pointers lead into the strings of argvText and environment, so neither vector may change
  // between here and the spawn.
  for (std::string& arg : argvText) argv.push_back(arg.data());
  for (std::string& entry : environment) envp.push_back(entry.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  Child child;
  int outPipe[2], errPipe[2], inPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0 || pipe(inPipe) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  if (withInput) posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
  // The actions run in the order they were added, so the originals are closed only after the
  // copies exist. A child that kept inPipe[1] would hold its own input open and never see it end.
  for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1], inPipe[0], inPipe[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    child.pid = pid;
  }
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up the child's ends. If it kept a write end, reading the outputs would never
  // reach their end.
  close(outPipe[1]);
  close(errPipe[1]);
  close(inPipe[0]);
  if (withInput) {
    child.in = inPipe[1];
  } else {
    close(inPipe[1]);
  }
  child.out = outPipe[0];
  child.err = errPipe[0];
  return child;
}

VqmTestProcess::Result VqmTestProcess::RunProgram(const std::string& program,
                                                  const std::vector<std::string>& args,
                                                  const std::vector<std::string>& env,
                                                  const std::optional<std::string>& input) {
  Result result{-1, "", ""};
  // An empty string still counts as input: the child then gets a pipe that ends at once, whereas
  // without a value it keeps the test's own standard input.
  Child child = Spawn(program, args, env, input.has_value());
  if (child.out < 0) return result;
  // The inputs of the tests fit into the pipe.
  if (input && write(child.in, input->data(), input->size()) < 0) result.err = "no input: ";
  if (input) close(child.in);
  // The outputs are drained before waitpid because a child stuck on a full pipe would not exit. If
  // the program could not be started, both pipes end at once and the status stays -1.
  Drain(child.out, child.err, result.out, result.err);
  int status = 0;
  if (child.pid > 0 && waitpid(child.pid, &status, 0) == child.pid) {
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return result;
}

std::string VqmTestProcess::Fixture(const std::string& name) {
  return std::string(VQM_SOURCE_DIR) + "/cli/testdata/" + name;
}

std::vector<std::string> VqmTestProcess::FixtureArgs(const std::string& command,
                                                     const std::vector<std::string>& extra) {
  std::vector<std::string> args = {command,          "--graphic-path",    Fixture("graphic"),
                                   "--catalog-path", Fixture("catalogs"), "--gpu-name",
                                   "Test Device",    "--gpu-vendor-id",   "0"};
  // The extra options come last, after the fixed ones.
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

std::string VqmTestProcess::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
