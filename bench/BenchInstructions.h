// BenchInstructions: counts the instructions of loading a definition file, of the bare Expat read
// of the same file and of the run-time calls per parameter with valgrind's callgrind, which the
// machine's load does not move as it moves times. Each count runs this program once more under
// callgrind: with --load=SIZE, counting only the second loading (CountedLoad); with --read=FILE,
// counting only the Expat read; with --calls=SIZE, counting each of the functions of
// BenchSuite::RunCountedCalls apart (read from callgrind_annotate's inclusive costs).
// Used by vqm_bench --instructions; needs valgrind on the path. One thread.
#ifndef BENCH_INSTRUCTIONS_H
#define BENCH_INSTRUCTIONS_H

#include <string>
#include <vector>

class BenchInstructions {
 public:
  // The instructions of one size; 0 where callgrind did not run or said nothing.
  struct Counts {
    long long load = 0;
    long long expat = 0;
    long long chainLoad = 0;  // the same of the chained file
    long long chainExpat = 0;
    // Per parameter: CheckParamValue, ApplyParamConditions, ApplyOverrides (the whole record's
    // call divided by the parameters) and the editor services' override question.
    double checkParamValue = 0;
    double applyParamConditions = 0;
    double applyOverrides = 0;
    double overrideLookup = 0;
  };

  // Counts the loading of the static file of nominal parameters and of its chained file, and
  // the Expat read of each, in data.
  static Counts Count(const std::string& data, int nominal, const std::string& file,
                      const std::string& chainFile);

 private:
  // Runs this program under callgrind, collecting inside function only, with arguments; answers
  // the instructions collected.
  static long long _Collected(const std::string& function, const std::string& arguments);
  // Runs this program with --calls=nominal under callgrind, collecting inside each of functions;
  // writes their inclusive instructions per parameter into perParameter, in order.
  static void _CountCalls(const std::string& data, int nominal,
                          const std::vector<const char*>& functions,
                          std::vector<double>& perParameter);
};

#endif
