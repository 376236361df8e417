// vqm_bench: the benchmarks of loading and checking quality definitions of growing size, against
// the bare Expat read of the same files, with a closing table of the results (BenchTable).
//
// Usage: vqm_bench [--sizes=1000,10000,100000] [--large] [--instructions] [--data=DIR]
//                  [Google Benchmark options]
// --large adds a size of 1,000,000 parameters; --instructions counts the instructions of loading
// and of the Expat read of each size with callgrind (BenchInstructions). The definition files of
// each size are written into DIR (a temporary folder, removed at the end, when none is given). The
// memory of each size is measured first, each in a process of its own (the program runs itself with
// --memory=SIZE), then the benchmarks run. vqm_bench --read=FILE does the bare Expat read of FILE
// and ends: the floor of the whole-process benchmarks. vqm_bench --data=DIR --load=SIZE loads the
// static file of SIZE, written by an earlier run, twice and ends: for counting the instructions of
// the second loading (CountedLoad) with callgrind's --toggle-collect (--chained: the chained file
// of the size, and so for --memory); vqm_bench --data=DIR
// --calls=SIZE runs the run-time calls of SIZE once each, for counting them the same way.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "BenchInstructions.h"
#include "BenchMemory.h"
#include "BenchSuite.h"
#include "BenchTable.h"
#include "VisQualityPresetList.h"
#include "ZULMsgCatalog.h"

namespace {

struct Options {
  std::vector<int> sizes{1000, 10000, 100000};
  std::string data;
  int memory = 0;        // the size to measure in this process; 0: run the benchmarks
  std::string read;      // the file to read with Expat alone in this process
  int load = 0;          // the size to load twice in this process
  int calls = 0;         // the size whose run-time calls to run once in this process
  bool chained = false;  // --memory and --load: the chained file of the size
  bool large = false;
  bool instructions = false;  // count the instructions of each size with callgrind
};

// Takes the program's own options out of argv, leaving Google Benchmark's.
bool ReadOptions(int& argc, char** argv, Options& options) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--sizes=", 0) == 0) {
      options.sizes.clear();
      std::stringstream list(arg.substr(8));
      for (std::string size; std::getline(list, size, ',');)
        options.sizes.push_back(std::stoi(size));
    } else if (arg.rfind("--data=", 0) == 0) {
      options.data = arg.substr(7);
    } else if (arg == "--chained") {
      options.chained = true;
    } else if (arg == "--large") {
      options.large = true;
    } else if (arg == "--instructions") {
      options.instructions = true;
    } else if (arg.rfind("--memory=", 0) == 0) {
      options.memory = std::stoi(arg.substr(9));
    } else if (arg.rfind("--load=", 0) == 0) {
      options.load = std::stoi(arg.substr(7));
    } else if (arg.rfind("--calls=", 0) == 0) {
      options.calls = std::stoi(arg.substr(8));
    } else if (arg.rfind("--read=", 0) == 0) {
      options.read = arg.substr(7);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (options.large) options.sizes.push_back(1000000);
  return !options.sizes.empty();
}

// Copies every preset that tools store (the base ones and those of each of overrides) into list.
long long CopyPresets(VisQualityToolsImpl& tools, const std::vector<std::string>& overrides,
                      VisQualityPresetList& list) {
  std::vector<std::string> names{""};
  names.insert(names.end(), overrides.begin(), overrides.end());
  long long values = 0;
  for (int i = VisQuality::PresetDraft; i <= VisQuality::PresetUserPreset10; ++i) {
    const auto id = static_cast<VisQuality::PresetID>(i);
    if (id == VisQuality::PresetCustom) continue;  // read through the settings store
    VisQualityData base;
    if (tools.GetPresetData(id, base, "") != 0) continue;
    for (const std::string& name : names) {
      VisQualityData data;
      tools.GetPresetData(id, data, name);
      if (!name.empty() && data == base) continue;  // no preset of its own: the base answers
      values += data.GetNbValues();
      list.Modify(id, data, name);
    }
  }
  return values;
}

// The heap that loading the static definition file into a new static tools object adds.
long long LoadAndMeasure(BenchHost::Tools& tools) {
  const long long heap = BenchMemory::HeapInUse();
  tools = BenchHost::Create("VisQualityToolsStatic");
  tools->LoadDefinitionFile(BenchDefinition::FileName(BenchDefinition::KindNative));
  return BenchMemory::HeapInUse() - heap;
}

// Loads the static definition file of nominal parameters (its chained file when chained) twice and
// measures what it holds: the first loading also registers the display texts, which the second
// one finds registered.
BenchTable::Memory MeasureMemory(int nominal, bool chained) {
  const BenchHost::Size size = BenchHost::Describe(nominal);
  BenchHost::Use(size, chained);
  // The catalog belongs to the host: read before, so that only the library's memory counts.
  ZULMsgCatalog::BuildMessage("VisQualityTools", "", nullptr, 0, "", nullptr);
  BenchTable::Memory memory;
  memory.parameters = size.native.parameters;
  memory.fileBytes = static_cast<long long>(
      std::filesystem::file_size((chained ? size.chainFolder : size.folder) + "/" +
                                 BenchDefinition::FileName(BenchDefinition::KindNative)));
  const long long resident = BenchMemory::Resident();
  BenchHost::Tools first;
  const long long both = LoadAndMeasure(first);
  memory.peakBytes = BenchMemory::PeakResident() - resident;
  BenchHost::Tools tools;
  memory.toolsBytes = LoadAndMeasure(tools);
  memory.textsBytes = both - memory.toolsBytes;
  const long long beforeCopy = BenchMemory::HeapInUse();
  VisQualityPresetList copy;
  memory.presetValues =
      CopyPresets(*tools, chained ? std::vector<std::string>() : size.overrides, copy);
  memory.presetBytes = BenchMemory::HeapInUse() - beforeCopy;
  return memory;
}

}  // namespace

// The loading whose instructions are counted: the display texts are registered already.
__attribute__((noinline)) void CountedLoad(BenchHost::Tools& tools) {
  tools->LoadDefinitionFile(BenchDefinition::FileName(BenchDefinition::KindNative));
}

namespace {

// Loads the static file of nominal parameters (its chained file when chained) twice, the second
// time in CountedLoad.
void LoadTwice(int nominal, bool chained) {
  const BenchHost::Size size = BenchHost::Describe(nominal);
  BenchHost::Use(size, chained);
  BenchHost::Tools first;
  LoadAndMeasure(first);
  BenchHost::Tools second = BenchHost::Create("VisQualityToolsStatic");
  CountedLoad(second);
  std::printf("%d %d\n", size.native.parameters, size.native.elements);
}

// Runs this program with --memory=nominal (and --chained) and reads what it measured.
BenchTable::Memory MeasureInChild(const std::string& data, int nominal, bool chained) {
  BenchTable::Memory memory;
  const std::string command =
      BenchSuite::ShellQuoted(BenchSuite::Self()) + " --data=" + BenchSuite::ShellQuoted(data) +
      " --memory=" + std::to_string(nominal) + (chained ? " --chained" : "");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> child(popen(command.c_str(), "r"), pclose);
  if (!child) return memory;
  if (std::fscanf(child.get(), "%lld %lld %lld %lld %lld %lld %lld", &memory.parameters,
                  &memory.fileBytes, &memory.peakBytes, &memory.toolsBytes, &memory.textsBytes,
                  &memory.presetValues, &memory.presetBytes) != 7) {
    return BenchTable::Memory();
  }
  return memory;
}

std::string TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vqm-bench.XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::cerr << "vqm_bench: --sizes needs at least one size\n";
    return 2;
  }
  if (!options.read.empty()) {
    BenchSuite::ReadWithExpat(options.read);
    return 0;
  }
  BenchSuite::SetSelf(std::filesystem::read_symlink("/proc/self/exe").string());
  if (options.load > 0) {
    BenchHost::Open(options.data);
    LoadTwice(options.load, options.chained);
    return 0;
  }
  if (options.calls > 0) {
    BenchHost::Open(options.data);
    std::printf("%lld\n", BenchSuite::RunCountedCalls(options.calls));
    return 0;
  }
  if (options.memory > 0) {
    BenchHost::Open(options.data);
    const BenchTable::Memory m = MeasureMemory(options.memory, options.chained);
    std::printf("%lld %lld %lld %lld %lld %lld %lld\n", m.parameters, m.fileBytes, m.peakBytes,
                m.toolsBytes, m.textsBytes, m.presetValues, m.presetBytes);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  const bool temporary = options.data.empty();
  if (temporary) options.data = TemporaryFolder();
  if (options.data.empty()) {
    std::cerr << "vqm_bench: no folder for the definition files\n";
    return 1;
  }
  BenchHost::Open(options.data);
  std::map<int, BenchTable::Memory> memory;
  std::map<int, BenchTable::Memory> chainMemory;
  std::map<int, BenchInstructions::Counts> instructions;
  for (int size : options.sizes) {
    const BenchHost::Size& written = BenchHost::Get(size);
    memory[size] = MeasureInChild(options.data, size, false);
    chainMemory[size] = MeasureInChild(options.data, size, true);
    if (options.instructions) {
      const char* name = BenchDefinition::FileName(BenchDefinition::KindNative);
      instructions[size] = BenchInstructions::Count(options.data, size, written.folder + "/" + name,
                                                    written.chainFolder + "/" + name);
    }
  }
  BenchSuite::Register(options.sizes);
  BenchTable table;
  benchmark::RunSpecifiedBenchmarks(&table);
  table.Print(std::cout, options.sizes, BenchSuite::Names(), memory, instructions);
  table.PrintChained(std::cout, options.sizes, chainMemory, instructions);
  benchmark::Shutdown();
  if (temporary) std::filesystem::remove_all(options.data);
  return 0;
}
