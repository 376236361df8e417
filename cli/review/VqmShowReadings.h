// VqmShowReadings: the documents of "vqm show --json" for several situations, each read by a
// fresh vqm process ("vqm show --worker", through VqmEditWorkerProcess), because the library
// fixes some values (the GPU overrides, the test-harness flags) at their first use in a process.
// The readings run several at a time, as many as the machine has processors. Used by "vqm diff"
// and "vqm coverage". Each process gets the options of its situation as arguments, in the
// environment of this process without what the session set from its own options.
#ifndef VQM_SHOW_READINGS_H
#define VQM_SHOW_READINGS_H

#include <string>
#include <vector>

#include "VqmFormat.h"
#include "VqmOptions.h"

class VqmShowReadings {
 public:
  using Json = VqmFormat::Json;

  struct Reading {
    VqmOptions options;
    // The document, filled by Run.
    Json document;
  };

  // Reads every situation, the session's own options being given: 0, or the exit status of the
  // first reading that failed (VqmExitStatus::kUnusable for a mistake in the input, 2 for one
  // that ran out of memory) with error saying why.
  static int Run(std::vector<Reading>& readings, const VqmOptions& sessionOptions,
                 std::string& error);
};

#endif
