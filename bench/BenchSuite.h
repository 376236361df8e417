// BenchSuite: the benchmarks of loading and checking, registered with Google Benchmark for each
// size in increasing order, so that the process-wide display-text tables, which only grow, hold
// the entries of the size being measured.
//
// For each size: the bare Expat read of the native definition file (the floor), its loading into
// a tools object, the same two of the chained file (BenchDefinition::WriteChain), the whole
// initialisation of a static and of a global-illumination tools object,
// CheckParamValue, ApplyParamConditions and ApplyOverrides over every parameter, the display-text
// registrations and lookups, the editor services' queries, and their override question with
// every parameter overridden; then whole processes: this
// program started to do the bare Expat read alone (the floor of the processes) and the commands
// of the vqm tool on the same file, "vqm show" also with a settings file overriding every
// parameter. Each benchmark reports the number
// of elements it handles per iteration in the counter "elements" (start tags of the file, names
// checked, values registered or looked up, names queried).
// One thread; the benchmarks share the host state of BenchHost.
#ifndef BENCH_SUITE_H
#define BENCH_SUITE_H

#include <string>
#include <vector>

class BenchSuite {
 public:
  // Reads path with Expat as the host's reader does (namespace processing, the same chunks) but
  // with empty start and end handlers only: the cost of the XML reading alone.
  static void ReadWithExpat(const std::string& path);
  // The path of this program, which the floor process runs with --read=FILE.
  static void SetSelf(const std::string& path);
  static const std::string& Self();
  // text quoted for the shell.
  static std::string ShellQuoted(const std::string& text);
  // The names of the benchmarks, in the order in which each size runs them.
  static const std::vector<const char*>& Names();
  // Runs once each of CheckParamValue, ApplyParamConditions (each over every parameter of a
  // record holding them all), ApplyOverrides, and the editor services' override question (every
  // parameter overridden), on the loaded virtual-reality tools of nominal parameters, in
  // functions of their own (CountedCheckParamValue, ...) whose instructions callgrind counts;
  // answers the number of parameters.
  static long long RunCountedCalls(int nominal);
  // Registers every benchmark for each of sizes (parameters), sizes in the order given.
  static void Register(const std::vector<int>& sizes);

 private:
  static std::string _self;
};

#endif
