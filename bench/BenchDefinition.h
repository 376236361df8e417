// BenchDefinition: writes the definition files and the display-text catalog that the benchmarks
// read, at any size, in the proportions of the bundled examples.
//
// A file is a run of blocks, each a copy of the bundled example's content with every parameter and
// group name suffixed by the block number (block 0 keeps the example's names): the parameter
// groups and parameters, the range changes, rules, links and render-mode restrictions, the
// presets built on base presets, the GPU sections and an application override with its presets
// and forced values. Block 0 defines the base presets; the presets of every further block belong
// to an application override of their own ("Application_<block>"), so every preset element copies
// a base of bounded size, as a definition author's file would. The native kind (static, dynamic,
// virtual reality) has 21 parameters per block, the global-illumination kind 12. A chained file
// holds the native blocks' parameters and one chain of presets built on one another across all
// blocks, so that each preset record holds a value for every parameter.
// Stateless; safe from any thread.
#ifndef BENCH_DEFINITION_H
#define BENCH_DEFINITION_H

#include <string>
#include <utility>
#include <vector>

class BenchDefinition {
 public:
  enum EKind : int { KindNative = 0, KindGI = 1 };

  // What one written file holds.
  struct Facts {
    int blocks = 0;
    int parameters = 0;
    int elements = 0;  // start tags, the root's included
    long long bytes = 0;
  };

  // The file name that the tools of kind read.
  static const char* FileName(EKind kind);
  // The number of blocks that give about parameters parameters (at least one).
  static int BlocksFor(EKind kind, int parameters);
  // What the file of kind with blocks blocks holds, bytes apart (0), without writing it.
  static Facts Describe(EKind kind, int blocks);
  // Writes the file of kind with blocks blocks to path; facts.blocks stays 0 when it cannot.
  static Facts Write(EKind kind, int blocks, const std::string& path);
  // Writes to path the native file of blocks blocks whose presets form one chain, each built on
  // the one before (Low, Medium, High, Ultra, Performance, Default, ... twelve in all): the
  // parameters of every block, then the chain, the first preset giving every parameter its value
  // and each further one changing some of them, in every block; facts.blocks stays 0 when it
  // cannot.
  static Facts WriteChain(int blocks, const std::string& path);
  // What the chained file of blocks blocks holds, bytes apart (0), without writing it.
  static Facts DescribeChain(int blocks);
  // Writes to path a settings file of the vqm tool whose store overrides, in the static render
  // mode, every parameter of the native file of blocks blocks (with its value in preset Low).
  static bool WriteOverridingSettings(int blocks, const std::string& path);
  // Every (parameter, value) pair that the file of kind with blocks blocks declares for its
  // enumerations, in file order, each once.
  static std::vector<std::pair<std::string, std::string>> EnumValues(EKind kind, int blocks);
  // The application override names of a file with blocks blocks, in file order.
  static std::vector<std::string> OverrideNames(EKind kind, int blocks);
  // Writes the catalog "VisQualityTools" that gives each pair its display text to path.
  static bool WriteCatalog(const std::vector<std::pair<std::string, std::string>>& pairs,
                           const std::string& path);

 private:
  // The text of block number block.
  static std::string _Block(EKind kind, int block);
};

#endif
