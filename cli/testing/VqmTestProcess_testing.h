// VqmTestProcess: runs the built vqm executable (or another program) for the tests as a user runs
// it, in a child process with an environment of its own: only PATH, LD_LIBRARY_PATH, TMPDIR and
// the sanitizer options are taken over from the test's environment, so that no variable of the test
// run (graphic and catalog paths, GPU overrides, harness variables, locale) changes the outcome
// unless a test passes it. Used by the cli tests only.
#ifndef VQM_TEST_PROCESS_TESTING_H
#define VQM_TEST_PROCESS_TESTING_H

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "ZULLines_testing.h"

class VqmTestProcess {
 public:
  struct Result {
    // The exit status, or 128 plus the signal that ended the child.
    int status;
    std::string out;
    std::string err;
  };

  // A child process with its ends of three pipes: in (-1 unless asked for), out and err; pid is
  // -1 when it could not be started, out is -1 when no pipe could be made.
  struct Child {
    pid_t pid = -1;
    int in = -1;
    int out = -1;
    int err = -1;
  };

  // Runs vqm with args, adding the "NAME=VALUE" entries of env to its environment.
  static Result Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
  // Runs vqm with args, giving it input (at most 64 KiB) on its standard input.
  static Result RunWithInput(const std::vector<std::string>& args, const std::string& input);
  // Runs program (a path, or a name looked up on PATH) likewise, with input on its standard
  // input when given.
  static Result RunProgram(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env = {},
                           const std::optional<std::string>& input = std::nullopt);
  // Starts program (a path, or a name looked up on PATH) with args in the environment described
  // above plus env, its standard output and error on pipes, its standard input too when
  // withInput (else it keeps the test's).
  static Child Spawn(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, bool withInput);
  // The path of a fixture file in the cli test data.
  static std::string Fixture(const std::string& name);
  // The options that point a command at the test definitions and catalogs, with a graphics
  // device of no known vendor, followed by extra.
  static std::vector<std::string> FixtureArgs(const std::string& command,
                                              const std::vector<std::string>& extra = {});
  // The contents of the file at path ("" when it cannot be read).
  static std::string ReadFile(const std::string& path);
  // The lines of text (the shared Lines of ZULLines_testing.h, under the name the cli tests use).
  static std::vector<std::string> Lines(const std::string& text) { return ::Lines(text); }
};

#endif
