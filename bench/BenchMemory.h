// BenchMemory: the memory accounting of the running process, as the process itself keeps it: the
// resident set and its peak (from /proc/self/status) and the bytes that the allocator hands out
// and has not had back (mallinfo2); and the resident sets of a process and its children (the vqm
// tool with its workers). The benchmark program measures each size in a process of its
// own, so that the peak of one size never shows in another.
// Stateless; safe from any thread, though the numbers are those of the whole process.
#ifndef BENCH_MEMORY_H
#define BENCH_MEMORY_H

#include <string>

class BenchMemory {
 public:
  // The resident set now, in bytes; 0 when the system does not tell.
  static long long Resident();
  // The highest resident set of the process so far, in bytes; 0 when the system does not tell.
  static long long PeakResident();
  // The bytes that the allocator has handed out and not had back, mapped blocks included.
  static long long HeapInUse();
  // The resident sets now of process pid and of every process it started, still running,
  // together, in bytes (0 for a process that has ended).
  static long long TreeResident(int pid);

 private:
  // The value of the line key of /proc/self/status, in bytes.
  static long long _StatusBytes(const char* key);
  static long long _StatusBytes(const std::string& path, const char* key);
};

#endif
