// BenchInstructions: counts the instructions of loading a definition file and of the bare Expat
// read of the same file with valgrind's callgrind, which the machine's load does not move as it
// moves times. Each count runs this program once more under callgrind: with --load=SIZE, counting
// only the second loading (CountedLoad), and with --read=FILE, counting only the Expat read.
// Used by vqm_bench --instructions; needs valgrind on the path. One thread.
#ifndef BENCH_INSTRUCTIONS_H
#define BENCH_INSTRUCTIONS_H

#include <string>

class BenchInstructions {
 public:
  // The instructions of one size; 0 where callgrind did not run or said nothing.
  struct Counts {
    long long load = 0;
    long long expat = 0;
  };

  // Counts the loading of the static file of nominal parameters, and its Expat read, in data.
  static Counts Count(const std::string& data, int nominal, const std::string& file);

 private:
  // Runs this program under callgrind, collecting inside function only, with arguments; answers
  // the instructions collected.
  static long long _Collected(const std::string& function, const std::string& arguments);
};

#endif
