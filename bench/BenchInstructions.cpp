/*
 * Counts instructions by running this same program again under valgrind's callgrind tool, with
 * collection limited to chosen functions. For loads and plain expat reads the total is taken from
 * callgrind's closing summary; for the small calls a profile is written, read back through
 * callgrind_annotate and divided by the number of parameters. A run that yields no figure leaves
 * zeros or an empty list.
 */
#include "BenchInstructions.h"

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchSuite.h"

namespace {

// The commands go through a shell, so paths need quoting, and so do the function patterns, whose
// "*" the shell could otherwise expand.
const auto& Quoted = BenchSuite::ShellQuoted;

using Pipe = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The number at the start of a callgrind_annotate line, its thousands separated by commas.
long long LeadingCount(const char* line) {
  long long count = 0;
  for (; *line == ' '; ++line) {
  }
  // Reads "1,234,567 (12.3%)" as 1234567, stopping at the blank; a line that does not start with a
  // number gives 0.
  for (; (*line >= '0' && *line <= '9') || *line == ','; ++line) {
    if (*line != ',') count = count * 10 + (*line - '0');
  }
  return count;
}

}  // namespace

BenchInstructions::Counts BenchInstructions::Count(const std::string& data, int nominal,
                                                   const std::string& file,
                                                   const std::string& chainFile) {
  Counts counts;
  const std::string load = "--data=" + Quoted(data) + " --load=" + std::to_string(nominal);
  counts.load = _Collected("CountedLoad*", load);
  counts.expat = _Collected("BenchSuite::ReadWithExpat*", "--read=" + Quoted(file));
  counts.chainLoad = _Collected("CountedLoad*", load + " --chained");
  counts.chainExpat = _Collected("BenchSuite::ReadWithExpat*", "--read=" + Quoted(chainFile));
  std::vector<double> calls;
  _CountCalls(data, nominal,
              {"CountedCheckParamValue", "CountedApplyParamConditions", "CountedApplyOverrides",
               "CountedOverrideLookup"},
              calls);
  // A failed run leaves the list empty. The indexes below follow the order of the names passed
  // above.
  if (calls.size() == 4) {
    counts.checkParamValue = calls[0];
    counts.applyParamConditions = calls[1];
    counts.applyOverrides = calls[2];
    counts.overrideLookup = calls[3];
  }
  return counts;
}

long long BenchInstructions::_Collected(const std::string& function, const std::string& arguments) {
  // The profile itself is discarded. Valgrind prints its summary on the error stream, hence the
  // redirection into the pipe.
  const std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null " +
                              Quoted("--toggle-collect=" + function) + " " +
                              Quoted(BenchSuite::Self()) + " " + arguments + " 2>&1";
  Pipe child(popen(command.c_str(), "r"), pclose);
  if (!child) return 0;
  long long collected = 0;
  char line[512];
  while (std::fgets(line, sizeof line, child.get())) {
    const char* found = std::strstr(line, "Collected : ");
    if (found) std::sscanf(found + std::strlen("Collected : "), "%lld", &collected);
  }
  return collected;
}

void BenchInstructions::_CountCalls(const std::string& data, int nominal,
                                    const std::vector<const char*>& functions,
                                    std::vector<double>& perParameter) {
  const std::string out = data + "/callgrind.calls." + std::to_string(nominal);
  std::string command = "valgrind --tool=callgrind --callgrind-out-file=" + Quoted(out);
  for (const char* function : functions) {
    command += " " + Quoted("--toggle-collect=" + std::string(function) + "*");
  }
  command += " " + Quoted(BenchSuite::Self()) + " --data=" + Quoted(data) +
             " --calls=" + std::to_string(nominal) + " 2>/dev/null";
  long long parameters = 0;
  {
    Pipe child(popen(command.c_str(), "r"), pclose);
    // The child prints its parameter count on standard output. Leaving this scope closes the pipe,
    // which waits for the child to end, so the profile is complete before it is read.
    if (!child || std::fscanf(child.get(), "%lld", &parameters) != 1 || parameters <= 0) return;
  }
  std::vector<long long> counts(functions.size(), 0);
  {
    Pipe annotate(popen(("callgrind_annotate --inclusive=yes " + Quoted(out)).c_str(), "r"),
                  pclose);
    char line[4096];
    while (annotate && std::fgets(line, sizeof line, annotate.get())) {
      for (size_t i = 0; i < functions.size(); ++i) {
        // The colon and the parenthesis enclose the whole function name, so a longer name with the
        // same beginning or ending does not match.
        const std::string name = std::string(":") + functions[i] + "(";
        if (std::strstr(line, name.c_str())) counts[i] = LeadingCount(line);
      }
    }
  }
  std::filesystem::remove(out);
  perParameter.clear();
  for (long long count : counts) {
    // The divisor is above zero, as the check after the first run has returned otherwise.
    perParameter.push_back(static_cast<double>(count) / static_cast<double>(parameters));
  }
}
