/*
 * Feeds hand-made events to a VqmEditFileReport and compares parts of its JSON with what they
 * should give. StartTag builds an event from an element and its attributes, and At adds the
 * position, depth and outcome on which marks depend. The last test goes through Collect instead,
 * to see which observer is installed during a reading and after it.
 */
#include "VqmEditFileReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "VqmLintCommand.h"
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
  // Gives up this function's own reference once the event's holder has the list; released earlier,
  // the list would be gone before the event could take it.
  list->Release();
  return event;
}

TEST(VqmEditFileReportTest, NamesTheApplicationsAndWhatTheConditionsTest) {
  // Each row is one start tag and the exact names expected under one key. The rows with an empty
  // list cover an empty name, an element of another kind, a lone "!" and a test with nothing
  // before "=".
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
    // A fresh report for each row keeps the names of earlier rows out of the comparison.
    VqmEditFileReport report;
    report.Notify(StartTag(c.element, c.attributes));
    EXPECT_EQ(report.ToJson()[c.key], Json(c.names));
  }
}

TEST(VqmEditFileReportTest, NamesAreListedOnceAndSorted) {
  VqmEditFileReport report;
  // The names come out of order and one comes twice, so the test would fail for a list that merely
  // kept what it was given.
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
  // An error event ends Notify early, so it leaves the name sets empty.
  EXPECT_THAT(report.ToJson()["applications"], IsEmpty());
}

// A start tag at line and depth with an outcome.
VisQualityParserObserver::Event At(
    VisQualityParserObserver::Event event, long line, int depth,
    VisQualityParserObserver::EOutcome outcome = VisQualityParserObserver::OutcomeApplied) {
  event.line = line;
  event.depth = depth;
  event.outcome = outcome;
  return event;
}

TEST(VqmEditFileReportTest, EachMarkNamesItsElementAndTheGPUGroupAroundIt) {
  VqmEditFileReport report;
  report.Notify(At(StartTag("GPUGroup", {{"GPUVendors", "mesa"}}), 10, 2));
  report.Notify(At(StartTag("DisableParam", {{"Name", "Shadows"}}), 11, 3));
  report.Notify(At(StartTag("HideParam", {{"Name", "Bloom"}, {"RenderMode", "VR"}}), 13, 2));
  // A skipped element has no effect on its parameter, so SSAO must be absent from the marks.
  report.Notify(At(StartTag("DisableParam", {{"Name", "SSAO"}}), 14, 2,
                   VisQualityParserObserver::OutcomeSkipped));
  // ordered_json compares members in their order, so the expected text lists them as _NoteMark
  // inserts them.
  EXPECT_EQ(report.ToJson()["marks"], Json::parse(R"({
      "Shadows": {"disabledBy": {"element": "DisableParam Name=\"Shadows\"", "line": 11,
                  "section": {"element": "GPUGroup GPUVendors=\"mesa\"", "line": 10}}},
      "Bloom": {"hiddenBy": {"element": "HideParam Name=\"Bloom\"", "line": 13,
                "renderMode": "VR"}}})"));
}

TEST(VqmEditFileReportTest, TheFindingsAreThoseOfLint) {
  VqmEditFileReport report;
  VisQualityParserObserver::Event left = At(StartTag("DisableParam", {{"Name", "Nothing"}}), 7, 2,
                                            VisQualityParserObserver::OutcomeLeftAlone);
  left.reason = VisQualityParserObserver::ReasonUndefinedParam;
  left.attribute = "Name";
  left.text = "Nothing";
  report.Notify(left);
  // An applied Param gives no finding, so the list must still hold just the one from the event
  // before.
  report.Notify(At(StartTag("Param", {{"Name", "Shadows"}}), 8, 2));
  const Json lint = report.ToJson()["lint"];
  ASSERT_EQ(lint.size(), 1u);
  EXPECT_EQ(lint[0]["line"], 7);
  EXPECT_EQ(lint[0]["severity"], "error");
  // Comparing with the lint command's own finding keeps the page and "vqm lint" from drifting
  // apart in wording or fields.
  EXPECT_EQ(lint[0], VqmLintCommand::Finding(left));
}

TEST(VqmEditFileReportTest, TheReportIsInstalledOnlyWhileReading) {
  VqmEditFileReport report;
  VisQualityParserObserver* during = nullptr;
  // The lambda stands in for the reading: it notes the installed observer while Collect is still
  // running.
  report.Collect([&] { during = VisQualityParserObserver::GetInstalled(); });
  EXPECT_EQ(during, &report);
  EXPECT_EQ(VisQualityParserObserver::GetInstalled(), nullptr);
}
}  // namespace
