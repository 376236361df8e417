// VqmLinter: a situation whose worker fails makes the whole lint fail, naming the situation and
// why, instead of passing for a document without findings.
#include "VqmLinter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "VqmOptions.h"
#include "VqmTestLintFindings_testing.h"

namespace {
using ::testing::HasSubstr;

TEST(VqmLinterTest, AFailedWorkerNamesItsSituationAndWhy) {
  std::string folder = (std::filesystem::temp_directory_path() / "vqm-linter-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string worker = std::string(folder) + "/worker";
  static const struct {
    const char* script;
    const char* why;
  } kCases[] = {
      // Dies while it reads, as one out of memory does.
      {"echo '{\"ready\": true}'; read l; echo 'std::bad_alloc' >&2; kill -9 $$", "std::bad_alloc"},
      {"echo '{\"ready\": true}'; read l; kill -9 $$", "the worker was ended by signal 9"},
      // Dies after the first of its findings.
      {"echo '{\"ready\": true}'; read l; echo '{\"finding\": {\"rule\": \"x\"}}'; kill -9 $$",
       "the worker was ended by signal 9"},
      {"echo '{\"ready\": true}'; read l; echo '{\"error\": \"no memory\", \"status\": 1}'",
       "no memory"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.script);
    {
      std::ofstream script(worker, std::ios::trunc);
      script << "#!/bin/sh\n" << c.script << "\n";
    }
    chmod(worker.c_str(), 0700);
    VqmLinter linter(VqmOptions(), VqmLinter::SituationsOfFile, worker);
    VqmLinter::Result result;
    std::string error;
    const std::string text =
        "<QualityDefinitions>\n  <Param Name=\"A\" Type=\"Bool\"/>\n</QualityDefinitions>\n";
    EXPECT_EQ(linter.Lint({"", text, "VisQualityPresetDefinition.xml"}, result, error), 1);
    EXPECT_THAT(error, HasSubstr("the situation baseline could not be read: "));
    EXPECT_THAT(error, HasSubstr(c.why));
  }
  unlink(worker.c_str());
  rmdir(folder.c_str());
}
// A section that no device reaches because a vendor word is unknown is that word's finding alone;
// one unreached for another cause keeps its own.
TEST(VqmLinterTest, AnUnknownVendorWordIsOneFindingNotAlsoAnUnreachedSection) {
  static const struct {
    const char* body;
    std::vector<std::string> expected;
  } kCases[] = {
      {"<GPUGroup GPUVendors=\"qualcomm\"/>", {"vendor-word 2:23-31 -> qualcom"}},
      {"<GPUGroup GPUVendors=\"amd\">\n<GPUGroup GPUVendors=\"nvida\"/>\n</GPUGroup>",
       {"vendor-word 3:23-28 -> nvidia"}},
      // (The section's end is not known to the finding: it covers the "<".)
      {"<GPUGroup GPUVendors=\"amd\">\n<GPUGroup GPUVendors=\"intel\"/>\n</GPUGroup>",
       {"unreachable 3:1-0"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(
        LintFindings("<D>\n" + std::string(c.body) + "\n</D>\n", {"vendor-word", "unreachable"}),
        c.expected);
  }
}
}  // namespace
