#include "BenchInstructions.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "BenchSuite.h"

namespace {
const auto& Quoted = BenchSuite::ShellQuoted;
}  // namespace

BenchInstructions::Counts BenchInstructions::Count(const std::string& data, int nominal,
                                                   const std::string& file) {
  Counts counts;
  counts.load =
      _Collected("CountedLoad*", "--data=" + Quoted(data) + " --load=" + std::to_string(nominal));
  counts.expat = _Collected("BenchSuite::ReadWithExpat*", "--read=" + Quoted(file));
  return counts;
}

long long BenchInstructions::_Collected(const std::string& function, const std::string& arguments) {
  const std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null " +
                              Quoted("--toggle-collect=" + function) + " " +
                              Quoted(BenchSuite::Self()) + " " + arguments + " 2>&1";
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> child(popen(command.c_str(), "r"), pclose);
  if (!child) return 0;
  long long collected = 0;
  char line[512];
  while (std::fgets(line, sizeof line, child.get())) {
    const char* found = std::strstr(line, "Collected : ");
    if (found) std::sscanf(found + std::strlen("Collected : "), "%lld", &collected);
  }
  return collected;
}
