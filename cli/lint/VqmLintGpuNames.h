// VqmLintGpuNames: the "gpu-name" verdicts of "vqm lint" (its text pass, VqmLintText) on the
// entries of a GPUGroup's GPUs list that match no graphics device. The library shortens the
// running device's name before it compares (VisQualityGPUIdentity::NormaliseName: makers' words,
// memory sizes and a part in parentheses removed, lower-cased, blanks removed), while an entry
// is only lower-cased and stripped of blanks: an entry written as the device reports itself
// ("NVIDIA T1000 8GB") is never equal to a shortened name ("t1000"). A vendor word in GPUs
// ("nvidia") and "ALL_GPUs" (a word of the device side, an ordinary entry in a list) match no
// device either. Stateless; safe from any thread.
#ifndef VQM_LINT_GPU_NAMES_H
#define VQM_LINT_GPU_NAMES_H

#include <string>
#include <vector>

class VqmLintGpuNames {
 public:
  static constexpr const char* kRule = "gpu-name";

  // A verdict on one entry: the entry as written (without blanks at its ends), what becomes of
  // it (following "GPUs entry "ENTRY" "), and the entry probably meant ("" for none).
  struct Verdict {
    std::string entry;
    std::string message;
    std::string suggestion;
  };

  // The verdicts on the entries of the GPUs text gpus, in their order.
  static std::vector<Verdict> Judge(const std::string& gpus);
};

#endif
