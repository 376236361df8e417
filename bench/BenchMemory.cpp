/*
 * Reads each resident figure afresh from a /proc status text through one shared line parser, and
 * the heap figure from glibc's counters.
 */
#include "BenchMemory.h"

#include <malloc.h>

#include <fstream>
#include <string>

long long BenchMemory::Resident() { return _StatusBytes("VmRSS:"); }

long long BenchMemory::PeakResident() { return _StatusBytes("VmHWM:"); }

long long BenchMemory::HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  // Blocks served by mmap are counted in hblkhd, not in uordblks.
  return static_cast<long long>(info.uordblks + info.hblkhd);
}

long long BenchMemory::TreeResident(int pid) {
  const std::string folder = "/proc/" + std::to_string(pid);
  long long bytes = _StatusBytes(folder + "/status", "VmRSS:");
  std::ifstream children(folder + "/task/" + std::to_string(pid) + "/children");
  for (int child; children >> child;) bytes += TreeResident(child);
  return bytes;
}

long long BenchMemory::_StatusBytes(const char* key) {
  return _StatusBytes("/proc/self/status", key);
}

long long BenchMemory::_StatusBytes(const std::string& path, const char* key) {
  std::ifstream status(path);
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, std::string(key).size(), key) == 0) {
      // Parsing skips the leading blanks and stops at the unit: "VmRSS:   2048 kB" gives 2048 *
      // 1024 = 2097152.
      return std::stoll(line.substr(std::string(key).size())) * 1024;  // written in kB
    }
  }
  // An unreadable file or an absent key ends here.
  return 0;
}
