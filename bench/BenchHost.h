// BenchHost: the host that the benchmark program plays. It writes the definition files and the
// catalog of each size into a folder of its own, fixes the graphics device (an NVIDIA card, so
// that the files' NVIDIA sections apply and the others are skipped, as on a user's machine),
// points the graphic and catalog paths at the size being measured, and creates the tools by class
// name, as a host does.
//
// The graphics device and the environment are set before the first tools object is created,
// since the library fixes what it reads of them at its first use. One host per process; not
// thread-safe.
#ifndef BENCH_HOST_H
#define BENCH_HOST_H

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchDefinition.h"
#include "VisQualityToolsImpl.h"
#include "ZULAdopted.h"

class BenchHost {
 public:
  // The graphics device the host reports.
  static constexpr const char* kGPUName = "NVIDIA GeForce RTX 4090";

  // One measured size: its folder and what its files hold.
  struct Size {
    int nominal = 0;
    std::string folder;
    BenchDefinition::Facts native;
    BenchDefinition::Facts gi;
    BenchDefinition::Facts chain;    // the native file whose presets form one chain
    std::string chainFolder;         // holds the chained file under the native file's name
    std::string overridingSettings;  // a settings file overriding every native parameter
    std::vector<std::pair<std::string, std::string>> enumValues;  // of the native file
    std::vector<std::string> overrides;                           // of the native file
  };

  using Tools = ZULAdopted<VisQualityToolsImpl>;

  // Sets up the host state once per process, with data as the folder of all sizes.
  static void Open(const std::string& data);
  // The size of nominal parameters, whose files are written at the first call.
  static const Size& Get(int nominal);
  // The size of nominal parameters as Get gives it, without the enumeration values and without
  // writing anything: for a process that reads files written by another.
  static Size Describe(int nominal);
  // Points the graphic and catalog paths at size (at its chained file when chained) and makes
  // the catalog be read again when it is not the size in use already.
  static void Use(const Size& size, bool chained = false);
  // A new tools object of className, not initialised; null when the class cannot be created.
  static Tools Create(const char* className);

 private:
  // Writes the files of size, filling in what they hold.
  static void _Write(Size& size);

  static std::string _data;
  static std::map<int, Size> _sizes;
  static std::string _inUse;  // the folder in use
};

#endif
