// BenchTable: the console reporter of the benchmark program, which also keeps the time of each
// run and prints, after the benchmarks, the short table of the results: per size the load time,
// its ratio to the bare Expat read, the time per element and the memory per parameter and per
// preset value; the whole processes of the vqm tool's commands against the library's load and
// against the floor process; then the time per element of every operation per size, with the ratio
// of the largest size to the smallest, against the goals (loading within 1.5 times the Expat read,
// time per element growing by at most 1.3 times).
// One thread, like the benchmark runner that calls it.
#ifndef BENCH_TABLE_H
#define BENCH_TABLE_H

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

class BenchTable : public benchmark::ConsoleReporter {
 public:
  // What the memory measurement of one size found, in its own process.
  struct Memory {
    long long parameters = 0;
    long long peakBytes = 0;   // peak resident set of the first loading, over the one before
    long long toolsBytes = 0;  // held by one loaded tools object, its presets included
    long long textsBytes = 0;  // held by the process-wide display texts of the file's values
    long long presetValues = 0;
    long long presetBytes = 0;  // held by the presets of one tools object
  };

  void ReportRuns(const std::vector<Run>& runs) override;

  // Prints the table of the sizes in order, for the operations named, with memory per size.
  void Print(std::ostream& out, const std::vector<int>& sizes,
             const std::vector<const char*>& operations, const std::map<int, Memory>& memory) const;

 private:
  // The real times in nanoseconds of the runs of one benchmark at one size, the median that
  // Google Benchmark computed over its repetitions (negative when it did not), and its elements.
  struct Result {
    std::vector<double> times;
    double median = -1.0;
    double elements = 0;
  };

  // The median time of operation at size, in nanoseconds; negative when it did not run.
  double _Time(const std::string& operation, int size) const;
  // The median time per element of operation at size, in nanoseconds; negative when not run.
  double _PerElement(const std::string& operation, int size) const;
  const Result* _Find(const std::string& operation, int size) const;
  // The whole-process rows: the floor process and each command of the vqm tool, per size.
  void _PrintProcesses(std::ostream& out, const std::vector<int>& sizes) const;

  std::map<std::string, Result> _results;
};

#endif
