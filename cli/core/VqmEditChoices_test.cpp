/*
 * Checks the JSON form of the choices, the reading of a document into options, and the worker's
 * command line. The tests start from the options of Given, except the last, which uses the
 * defaults, so a changed field stands out against known values. Refused documents form a table,
 * each with a part of the error expected.
 */
#include "VqmEditChoices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
using Json = VqmEditChoices::Json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Mixes choices with graphicPath and settings, which are none: ToJson must leave them out, Read
// must not touch them, and WorkerArgs must pass them on.
VqmOptions Given() {
  VqmOptions options;
  options.mode = "dynamic";
  options.graphicPath = "/defs";
  options.settings = "settings.json";
  options.gpuName = "NVIDIA T1000";
  options.env = {"A=1"};
  options.locale = "de_DE.UTF-8";
  return options;
}

TEST(VqmEditChoicesTest, JsonHoldsEveryChoiceWithNullForWhatTheHostReports) {
  VqmOptions options = Given();
  EXPECT_EQ(VqmEditChoices::ToJson(options),
            Json::parse(R"({"mode": "dynamic", "gpuName": "NVIDIA T1000", "gpuVendorId": null,
                            "gpuVendorName": null, "app": "", "env": ["A=1"], "features": [],
                            "algos": [], "managerVersion": null, "locale": "de_DE.UTF-8"})"));
}

// The document clears gpuName with "" and locale with null, the two ways to unset a text; env is
// absent and must keep its value.
TEST(VqmEditChoicesTest, ReadingChangesOnlyTheKeysGivenAndClearsWithNullOrEmpty) {
  VqmOptions options = Given();
  std::string error;
  ASSERT_EQ(VqmEditChoices::Read(Json::parse(R"({"mode": "vr", "gpuName": "", "locale": null,
                                                 "gpuVendorId": 32902, "features": ["DLSS"],
                                                 "managerVersion": -1})"),
                                 options, error),
            0)
      << error;
  EXPECT_EQ(options.mode, "vr");
  EXPECT_FALSE(options.gpuName);
  EXPECT_FALSE(options.locale);
  // 0x8086 is 8 * 4096 + 8 * 16 + 6 = 32902, the number in the document.
  EXPECT_EQ(options.gpuVendorId, 0x8086u);
  EXPECT_THAT(options.features, ElementsAre("DLSS"));
  EXPECT_EQ(options.managerVersion, -1);
  EXPECT_THAT(options.env, ElementsAre("A=1"));
  EXPECT_EQ(options.graphicPath, "/defs");
  EXPECT_EQ(options.settings, "settings.json");
}

// Two numbers lie just past a limit: 4294967296 is one more than the largest 32-bit unsigned
// number, 2147483648 one more than the largest signed one. The last case puts a valid mode before
// a bad gpuName, so it fails if Read stores values as it goes.
TEST(VqmEditChoicesTest, AWrongKeyOrValueIsRefusedAndChangesNothing) {
  static const struct {
    const char* document;
    const char* error;
  } kCases[] = {
      {R"([])", "must be a JSON object"},
      {R"({"mode": "flat"})", "mode: unknown render mode \"flat\"; known: static, dynamic, vr, gi"},
      {R"({"mode": null})", "mode: expected a text"},
      {R"({"colour": "red"})", "unknown choice \"colour\""},
      {R"({"gpuVendorId": "0x8086"})", "gpuVendorId: expected null or a whole number"},
      {R"({"gpuVendorId": -1})", "gpuVendorId: expected null or a whole number"},
      {R"({"gpuVendorId": 4294967296})", "gpuVendorId: expected null or a whole number"},
      {R"({"managerVersion": 2.5})", "managerVersion: expected null or a whole number"},
      {R"({"managerVersion": 2147483648})", "managerVersion: expected null or a whole number"},
      {R"({"env": ["NOEQUALS"]})", "env: expected a list of NAME=VALUE texts"},
      {R"({"env": ["=1"]})", "env: expected a list of NAME=VALUE texts"},
      {R"({"env": "A=1"})", "env: expected a list of NAME=VALUE texts"},
      {R"({"env": ["A=1", "LD_PRELOAD=/tmp/x.so"]})", "env: LD_PRELOAD cannot be set here"},
      {R"({"env": ["LD_LIBRARY_PATH=/tmp"]})", "env: LD_LIBRARY_PATH cannot be set here"},
      {R"({"env": ["GCONV_PATH=/tmp"]})", "env: GCONV_PATH cannot be set here"},
      {R"({"env": ["GLIBC_TUNABLES=glibc.malloc.check=3"]})",
       "env: GLIBC_TUNABLES cannot be set here"},
      {R"({"env": ["ZULGraphicPath=/tmp"]})", "env: ZULGraphicPath cannot be set here"},
      {R"({"env": ["ZULMsgCatalogPath=/tmp"]})", "env: ZULMsgCatalogPath cannot be set here"},
      {R"({"features": [""]})", "features: expected a list of names"},
      {R"({"algos": [3]})", "algos: expected a list of names"},
      {R"({"app": "a\u0000b"})", "app: expected a text"},
      {R"({"mode": "vr", "gpuName": 7})", "gpuName: expected a text"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.document);
    VqmOptions options = Given();
    std::string error;
    EXPECT_EQ(VqmEditChoices::Read(Json::parse(c.document), options, error), 1);
    // A part is enough, since the message for a number goes on with the allowed range.
    EXPECT_THAT(error, HasSubstr(c.error));
    EXPECT_EQ(VqmEditChoices::ToJson(options), VqmEditChoices::ToJson(Given()));
  }
}

TEST(VqmEditChoicesTest, WorkerArgumentsBindEveryValueToItsOption) {
  VqmOptions options = Given();
  // The argument is written in decimal, so 0x10DE is expected as 4318.
  options.gpuVendorId = 0x10DE;
  // As an argument of its own, a value with a leading dash could be taken for an option; joined by
  // "=" it stays a value.
  options.gpuVendorName = "-dash";
  options.features = {"DLSS"};
  options.algos = {"RayTracing"};
  options.managerVersion = 3;
  options.app = "Review";
  EXPECT_THAT(
      VqmEditChoices::WorkerArgs(options, "edit"),
      ElementsAre("edit", "--worker", "--mode=dynamic", "--graphic-path=/defs",
                  "--gpu-name=NVIDIA T1000", "--gpu-vendor-id=4318", "--gpu-vendor-name=-dash",
                  "--feature=DLSS", "--algo=RayTracing", "--manager-version=3", "--env=A=1",
                  "--app=Review", "--settings=settings.json", "--locale=de_DE.UTF-8"));
}

TEST(VqmEditChoicesTest, WorkerArgumentsLeaveOutWhatIsNotChosen) {
  // Unset options and empty lists add no argument, but mode has the default "static" and is passed
  // even so.
  EXPECT_THAT(VqmEditChoices::WorkerArgs(VqmOptions(), "edit"),
              ElementsAre("edit", "--worker", "--mode=static"));
}
}  // namespace
