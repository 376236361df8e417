#include "VqmEditFileReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ZULSAXAttributeList.h"

namespace {
using Json = VqmEditFileReport::Json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Attributes = std::vector<std::pair<const char*, const char*>>;

VisQualityParserObserver::Event StartTag(const char* element, const Attributes& attributes) {
  auto* list = new ZULSAXAttributeList;
  for (const auto& [name, value] : attributes) list->Add(name, value);
  VisQualityParserObserver::Event event;
  event.element = element;
  event.attributes = ZULISAXAttributes_var(list);
  list->Release();
  return event;
}

TEST(VqmEditFileReportTest, NamesTheApplicationsAndWhatTheConditionsTest) {
  static const struct {
    const char* element;
    Attributes attributes;
    const char* key;
    std::vector<std::string> names;
  } kCases[] = {
      {"AppOverride", {{"Name", "DesignReview"}}, "applications", {"DesignReview"}},
      {"AppOverride", {{"Name", ""}}, "applications", {}},
      {"Param", {{"Name", "NotAnApplication"}}, "applications", {}},
      {"Param", {{"MandatoryFeature", "DLSS; !OIT;;"}}, "features", {"DLSS", "OIT"}},
      {"GPUGroup", {{"MandatoryAlgo", "!RayTracing"}}, "algos", {"RayTracing"}},
      {"Param", {{"MandatoryAlgo", "!"}}, "algos", {}},
      {"GPUGroup", {{"EnvVar", "VisQualitySafeMode"}}, "envVars", {"VisQualitySafeMode"}},
      {"Param", {{"EnvVar", " !SAFE "}}, "envVars", {"SAFE"}},
      {"Param", {{"EnvVar", "MODE=fast"}}, "envVars", {"MODE"}},
      {"Param", {{"EnvVar", "MODE!=fast"}}, "envVars", {"MODE"}},
      {"Param", {{"EnvVar", "=fast"}}, "envVars", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    VqmEditFileReport report;
    report.Notify(StartTag(c.element, c.attributes));
    EXPECT_EQ(report.ToJson()[c.key], Json(c.names));
  }
}

TEST(VqmEditFileReportTest, NamesAreListedOnceAndSorted) {
  VqmEditFileReport report;
  for (const char* feature : {"OIT", "DLSS", "OIT"}) {
    report.Notify(StartTag("Param", {{"MandatoryFeature", feature}}));
  }
  EXPECT_THAT(report.ToJson()["features"], ElementsAre("DLSS", "OIT"));
}

TEST(VqmEditFileReportTest, XmlErrorsKeepTheirPositionAndMessage) {
  VqmEditFileReport report;
  VisQualityParserObserver::Event event;
  event.outcome = VisQualityParserObserver::OutcomeXMLError;
  event.line = 12;
  event.column = 3;
  event.detail = "mismatched tag";
  report.Notify(event);
  EXPECT_EQ(report.ToJson()["xmlErrors"],
            Json::parse(R"([{"line": 12, "column": 3, "message": "mismatched tag"}])"));
  EXPECT_THAT(report.ToJson()["applications"], IsEmpty());
}

TEST(VqmEditFileReportTest, TheReportIsInstalledOnlyWhileReading) {
  VqmEditFileReport report;
  VisQualityParserObserver* during = nullptr;
  report.Collect([&] { during = VisQualityParserObserver::GetInstalled(); });
  EXPECT_EQ(during, &report);
  EXPECT_EQ(VisQualityParserObserver::GetInstalled(), nullptr);
}
}  // namespace
