// BenchTable: the console reporter of the benchmark program, which also keeps the time of each
// run and prints, after the benchmarks, the short table of the results against their goals: per
// size the load time and its ratio to the bare Expat read (within 1.5), the memory of a tools
// object and of the display texts against the file's bytes (within 4) and the peak growth
// against what is held (within 1.5); when counted, the instructions per element of loading and
// of the Expat read (within 1.5, and flat within 10 % over the sizes) and per parameter of the
// run-time calls and of the override question (growth within 1.2); the whole processes of
// the vqm tool's commands against the library's load (show --json within 3) and against the
// floor process; the same load and memory figures of the chained files; lint over all situations
// against one situation's reading (memory of the processes together within 2); then the time per
// element of every operation per size, with the ratio of the largest size to the smallest
// (loading within 1.1; the run-time calls' goal of 1.2 is counted in instructions). One thread,
// like the benchmark runner that calls it.
#ifndef BENCH_TABLE_H
#define BENCH_TABLE_H

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "BenchInstructions.h"

class BenchTable : public benchmark::ConsoleReporter {
 public:
  // What the memory measurement of one size found, in its own process.
  struct Memory {
    long long parameters = 0;
    long long fileBytes = 0;   // of the static definition file
    long long peakBytes = 0;   // peak resident set of the first loading, over the one before
    long long toolsBytes = 0;  // held by one loaded tools object, its presets included
    long long textsBytes = 0;  // held by the process-wide display texts of the file's values
    long long presetValues = 0;
    long long presetBytes = 0;  // held by the presets of one tools object
  };

  void ReportRuns(const std::vector<Run>& runs) override;

  // Prints the table of the sizes in order, for the operations named, with memory and, when
  // counted, instructions per size.
  void Print(std::ostream& out, const std::vector<int>& sizes,
             const std::vector<const char*>& operations, const std::map<int, Memory>& memory,
             const std::map<int, BenchInstructions::Counts>& instructions) const;
  // Prints the table of the chained files: their load against their Expat read, in time and,
  // when counted, in instructions, and what a tools object and the display texts hold of them.
  void PrintChained(std::ostream& out, const std::vector<int>& sizes,
                    const std::map<int, Memory>& memory,
                    const std::map<int, BenchInstructions::Counts>& instructions) const;

 private:
  // The real times in nanoseconds of the runs of one benchmark at one size, the median that
  // Google Benchmark computed over its repetitions (negative when it did not), and its elements.
  struct Result {
    std::vector<double> times;
    double median = -1.0;
    double stddev = -1.0;  // over the repetitions, when Google Benchmark computed it
    double elements = 0;
    double peakMB = -1.0;  // the most that a process and its workers held together, when told
  };

  // The median time of operation at size, in nanoseconds; negative when it did not run.
  double _Time(const std::string& operation, int size) const;
  // The median time per element of operation at size, in nanoseconds; negative when not run.
  double _PerElement(const std::string& operation, int size) const;
  const Result* _Find(const std::string& operation, int size) const;
  // The median time of operation at size in milliseconds, with the spread of its repetitions.
  std::string _WithSpread(const std::string& operation, int size) const;
  // The instructions per element of loading and of the Expat read, per size.
  void _PrintInstructions(std::ostream& out, const std::vector<int>& sizes,
                          const std::map<int, BenchInstructions::Counts>& instructions) const;
  // The instructions per parameter of the run-time calls, per size, with their growth.
  void _PrintCalls(std::ostream& out, const std::vector<int>& sizes,
                   const std::map<int, BenchInstructions::Counts>& instructions) const;
  // The whole-process rows: the floor process and each command of the vqm tool, per size.
  void _PrintProcesses(std::ostream& out, const std::vector<int>& sizes) const;
  // Lint over all situations beside lint of one situation, time and memory, per size.
  void _PrintLintSituations(std::ostream& out, const std::vector<int>& sizes) const;
  // The language server's session over one reading of the same file, by the columns of the
  // process table.
  void _PrintSession(std::ostream& out, const std::vector<int>& sizes,
                     const std::vector<int>& columns) const;

  std::map<std::string, Result> _results;
};

#endif
