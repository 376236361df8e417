// GPUs entries that match no device, as "vqm lint" reports them (gpu-name): names written as a
// device reports itself, vendor words and "ALL_GPUs", each at its entry, with the shortened name
// suggested where there is one.
#include "VqmLintGpuNames.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VqmTestLintFindings_testing.h"

namespace {
TEST(VqmLintGpuNamesTest, EntriesThatNoShortenedDeviceNameEqualsAreFoundAtTheirPiece) {
  static const struct {
    const char* gpus;
    std::vector<std::string> expected;
  } kCases[] = {
      {"NVIDIA T1000 8GB", {"gpu-name 2:17-33 -> t1000"}},
      {"t1000, Quadro P4000 8GB", {"gpu-name 2:24-40 -> quadrop4000"}},
      {"Radeon RX 6800 (TM)", {"gpu-name 2:17-36 -> radeonrx6800"}},
      {"nvidia", {"gpu-name 2:17-23"}},
      {"T1000,Intel", {"gpu-name 2:23-28"}},
      {"ALL_GPUs", {"gpu-name 2:17-25"}},
      // Entries as the library compares them, with blanks and capitals; a software renderer's
      // shortened name; an empty entry; two entries written with ";" (list-separator's).
      {"T1000, GeForce RTX 3080", {}},
      {"mesa", {}},
      {"t1000,,rtx3080", {}},
      {"NVIDIA T1000;t400", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.gpus);
    EXPECT_EQ(
        LintFindings("<D>\n<GPUGroup GPUs=\"" + std::string(c.gpus) + "\"/>\n</D>\n", {"gpu-name"}),
        c.expected);
  }
}
}  // namespace
