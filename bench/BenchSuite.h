// BenchSuite: the benchmarks of loading and checking, registered with Google Benchmark for each
// size in increasing order, so that the process-wide display-text tables, which only grow, hold
// the entries of the size being measured.
//
// For each size: the bare Expat read of the native definition file (the floor), its loading into
// a tools object, the whole initialisation of a static and of a global-illumination tools object,
// CheckParamValue, ApplyParamConditions and ApplyOverrides over every parameter, the display-text
// registrations and lookups, and the editor services' queries. Each benchmark reports the number
// of elements it handles per iteration in the counter "elements" (start tags of the file, names
// checked, values registered or looked up, names queried).
// One thread; the benchmarks share the host state of BenchHost.
#ifndef BENCH_SUITE_H
#define BENCH_SUITE_H

#include <vector>

class BenchSuite {
 public:
  // The names of the benchmarks, in the order in which each size runs them.
  static const std::vector<const char*>& Names();
  // Registers every benchmark for each of sizes (parameters), sizes in the order given.
  static void Register(const std::vector<int>& sizes);
};

#endif
