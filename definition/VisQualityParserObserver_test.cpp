/*
 * Checks what the parser reports to an installed observer, and that a reading does the same work
 * with and without one. Some tests read whole fixture files through LoadDefinitionFile; others
 * construct a parser and feed it single start tags with hand-made attributes. In both cases the
 * observer must be installed before the parser is constructed, because a parser reports to the
 * observer it finds at that moment. RecordingObserver collects the reports, while LoggingTools
 * supplies the two things compared between readings: the log of calls and the resulting state as
 * text.
 */
#include "VisQualityParserObserver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VisQualityDefinitionHost_testing.h"
#include "VisQualityParamConditionList.h"
#include "VisQualityParser.h"
#include "VisQualityToolsImpl.h"
#include "ZULAdopted.h"
#include "ZULGraphicCard.h"

namespace {

using Observer = VisQualityParserObserver;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

// The fixture unsets these before each test, so that values from the calling shell cannot decide
// which elements apply. "VQM_TEST_UNSET" must stay unset, because the fixture file
// observer_reports.xml has an "EnvVar" test on it that is expected to fail.
const char* const kVariables[] = {"VisQualityGPUName", "VisQualityGPUVendor", "UVT_LOG_NAME",
                                  "VIS_VQM_NOSUPPORTEDALGO", "VQM_TEST_UNSET"};

// Keeps every report of the readings while it is installed.
class RecordingObserver : public Observer {
 public:
  // Constructing the object installs it, so its place among a test's local variables decides which
  // parsers report to it. Declare it before the parser under test, which is then also destroyed
  // first.
  RecordingObserver() { EXPECT_EQ(Install(this), 0); }
  // Uninstalls whatever is installed at that moment rather than restoring an earlier observer, so
  // two of these must not be nested.
  ~RecordingObserver() override { Install(nullptr); }
  // Stores a copy, because tests look at the reports after the reading and its tools object are
  // gone.
  void Notify(const Event& event) override { events.push_back(event); }

  std::vector<Event> events;
};

// A tools object that logs the calls the reader makes on it and then does what they do.
class LoggingTools : public VisQualityToolsImpl {
 public:
  explicit LoggingTools(VisQuality::RenderMode mode = VisQuality::RenderModeStatic)
      : VisQualityToolsImpl("LoggingTools", mode) {}

  // These two neither log nor forward, so a call to them would not show in the comparison of two
  // readings.
  void UpdateViewer(ZULVizViewer*, const VisQualityData&) override {}
  void ReadSettingValues(ZULIVizVisualizationSettingAtt*, VisQualityData&,
                         ZULListValZULUnicodeString&) override {}

  // Logs the access to the list, not what is then done with it; changes made through the returned
  // reference show up in State instead.
  VisQualityParamList& GetParamList() override {
    calls.push_back("GetParamList");
    return VisQualityToolsImpl::GetParamList();
  }
  int GetPresetData(VisQuality::PresetID id, VisQualityData& data,
                    const ZULString& overrideName) const override {
    // The identifier is logged as its number, and an empty override name leaves a blank at the end
    // of the entry.
    calls.push_back("GetPresetData " + std::to_string(id) + " " + overrideName.ToStdString());
    return VisQualityToolsImpl::GetPresetData(id, data, overrideName);
  }
  int ModifyPreset(VisQuality::PresetID id, const VisQualityData& data,
                   const ZULString& overrideName) override {
    calls.push_back("ModifyPreset " + std::to_string(id) + " " + overrideName.ToStdString());
    return VisQualityToolsImpl::ModifyPreset(id, data, overrideName);
  }
  int RemovePreset(VisQuality::PresetID id) override {
    calls.push_back("RemovePreset " + std::to_string(id));
    return VisQualityToolsImpl::RemovePreset(id);
  }
  void AddParamConditions(const ZULUnicodeString& names, const ZULUnicodeString& condition,
                          const VisQualityUI::EModifier& modifier) override {
    // The modifier is passed on but not logged, so two calls that differ only in it give the same
    // entry.
    calls.push_back("AddParamConditions " + names.ToStdString() + " " + condition.ToStdString());
    VisQualityToolsImpl::AddParamConditions(names, condition, modifier);
  }
  void SetForcedParamValue(const ZULUnicodeString& name, const ZULUnicodeString& value,
                           const ZULUnicodeString& overrideName) override {
    calls.push_back("SetForcedParamValue " + name.ToStdString() + "=" + value.ToStdString() + " " +
                    overrideName.ToStdString());
    VisQualityToolsImpl::SetForcedParamValue(name, value, overrideName);
  }

  // Everything the reading can have changed, as text.
  std::string State() {
    // The qualified call goes past the logging override, so taking the state adds nothing to the
    // calls. The same holds for GetPresetData further down.
    VisQualityParamList& list = VisQualityToolsImpl::GetParamList();
    std::string state;
    for (const ZULUnicodeString& name : list.GetList("")) {
      // Start at zero so that a query that leaves its outputs untouched still gives the same text
      // for two equal readings.
      int min = 0, max = 0, softMin = 0, softMax = 0;
      double realMin = 0, realMax = 0;
      list.GetRange(name, min, max);
      list.GetSoftRange(name, softMin, softMax);
      // The argument types select the overload for real bounds; both forms are recorded, since the
      // integer bounds alone could hide a difference in the fraction.
      list.GetRange(name, realMin, realMax);
      // One line per parameter: name, type number, group, the flags run together as digits, then
      // the integer, soft and real bounds and the enumeration values.
      state += name.ToStdString() + " " + std::to_string(list.GetType(name)) + " " +
               list.GetGroup(name).ToStdString() + " " + std::to_string(list.IsDisabled(name)) +
               std::to_string(list.IsHidden(name)) + std::to_string(list.IsGroupExpanded(name)) +
               std::to_string(list.IsRangeMergedWithPresets(name)) +
               std::to_string(list.GetDynamicLinkedToStaticMode(name)) + " " + std::to_string(min) +
               ":" + std::to_string(max) + " " + std::to_string(softMin) + ":" +
               std::to_string(softMax) + " " + std::to_string(realMin) + ":" +
               std::to_string(realMax) + " [";
      for (const ZULUnicodeString& value : list.GetEnumValues(name))
        state += value.ToStdString() + ";";
      // A parameter without rules may have no list at all; null counts as 0 rules. Just the number
      // is recorded here, while names and conditions are compared through the log of
      // AddParamConditions.
      const VisQualityParamConditionList* rules = GetParamConditions(name);
      state += "] rules " + std::to_string(rules ? rules->Size() : 0u);
      // Forced values show only for the applications named here. A fixture file that overrides for
      // another application needs its name added both here and in the preset loop below.
      for (const char* app : {"", "Review", "DesignReview", "BatchRender"}) {
        state += " forced '" + GetForcedParamValue(name, app).ToStdString() + "'";
      }
      state += "\n";
    }
    // Walks the identifiers by number, which relies on PresetNone being the lowest and
    // PresetUserPreset10 the highest of the presets to be compared.
    for (int id = VisQuality::PresetNone; id <= VisQuality::PresetUserPreset10; ++id) {
      for (const char* app : {"", "Review", "DesignReview", "BatchRender"}) {
        VisQualityData data;
        // A non-zero result means there is no data for this preset and application. Leaving the
        // pair out makes a preset that appears or disappears change the text.
        if (VisQualityToolsImpl::GetPresetData(static_cast<VisQuality::PresetID>(id), data, app)) {
          continue;
        }
        state += "preset " + std::to_string(id) + " '" + app + "':";
        for (const auto& value : data.GetValues()) {
          state += " " + value.first.ToStdString() + "=" + value.second.ToStdString();
        }
        state += "\n";
      }
    }
    return state;
  }

  // Mutable because GetPresetData is const and has to log as well.
  mutable std::vector<std::string> calls;
};

// One report as "line:column depth element outcome reason attribute 'text' 'detail'".
std::string Describe(const Observer::Event& e) {
  std::string text = std::to_string(e.line) + ":" + std::to_string(e.column) + " " +
                     std::to_string(e.depth) + " " + e.element.ToStdString() + " " +
                     std::to_string(e.outcome) + " " + std::to_string(e.reason) + " " +
                     e.attribute.ToStdString() + " '" + e.text.ToStdString() + "' '" +
                     e.detail.ToStdString() + "'";
  // Added just for reports that refer to a skipped section, which keeps the other texts short.
  if (e.sectionLine != 0) text += " section " + std::to_string(e.sectionLine);
  return text;
}

class VisQualityParserObserverTest : public VisQualityDefinitionHost {
 protected:
  VisQualityParserObserverTest() {
    // Gives the test a known start: no receiver, and none of the listed variables set.
    Observer::Install(nullptr);
    for (const char* name : kVariables) unsetenv(name);
  }
  ~VisQualityParserObserverTest() override { Observer::Install(nullptr); }

  // The reports of reading fileName from the fixtures into tools of mode.
  static std::vector<Observer::Event> Read(
      const char* fileName, VisQuality::RenderMode mode = VisQuality::RenderModeStatic) {
    // Must come before LoadDefinitionFile, which constructs the parser. The load result is not
    // looked at, so files with XML errors can be read this way too.
    RecordingObserver observer;
    LoggingTools tools(mode);
    tools.LoadDefinitionFile(fileName);
    return observer.events;
  }
};

TEST_F(VisQualityParserObserverTest, EachStartTagIsReportedAtItsLineWithItsReason) {
  // The texts of the outcomes and reasons, in the order of their enumerations.
  using O = Observer;
  static const struct {
    long line;
    long column;
    int depth;
    const char* element;
    O::EOutcome outcome;
    O::EReason reason;
    const char* attribute;
    const char* text;
    const char* detail;
    long sectionLine;
  } kCases[] = {
      {3, 1, 1, "Definitions", O::OutcomeApplied, O::ReasonDocumentElement, "", "", "", 0},
      {4, 3, 2, "ParamGroup", O::OutcomeApplied, O::ReasonNone, "", "", "", 0},
      {4, 3, 2, "ParamGroup", O::OutcomeWarning, O::ReasonBoolean, "Expand", "yes", "", 0},
      {5, 5, 3, "Param", O::OutcomeApplied, O::ReasonNone, "", "", "", 0},
      {5, 5, 3, "Param", O::OutcomeWarning, O::ReasonRangePieces, "Range", "1-2-3", "", 0},
      {5, 5, 3, "Param", O::OutcomeWarning, O::ReasonNegativeBound, "SoftRange", "-4-8", "", 0},
      {6, 5, 3, "Param", O::OutcomeLeftAlone, O::ReasonNoType, "Type", "Integer", "", 0},
      {7, 5, 3, "Param", O::OutcomeLeftAlone, O::ReasonMissingAttribute, "Name", "", "", 0},
      {9, 3, 2, "paramgroup", O::OutcomeLeftAlone, O::ReasonUnknownElement, "", "paramgroup",
       "ParamGroup", 0},
      {10, 3, 2, "Wrapper", O::OutcomeLeftAlone, O::ReasonUnknownElement, "", "Wrapper", "", 0},
      {11, 3, 2, "DisableParam", O::OutcomeLeftAlone, O::ReasonUndefinedParam, "Name", "Missing",
       "", 0},
      {12, 3, 2, "ModifyParamRange", O::OutcomeApplied, O::ReasonNone, "", "", "", 0},
      {12, 3, 2, "ModifyParamRange", O::OutcomeWarning, O::ReasonRangePieces, "Range", "5", "", 0},
      {13, 3, 2, "PresetDef", O::OutcomeLeftAlone, O::ReasonNoPreset, "BasePreset", "Highest", "",
       0},
      {14, 3, 2, "PresetDef", O::OutcomeLeftAlone, O::ReasonUndefinedBasePreset, "BasePreset",
       "High", "", 0},
      {15, 3, 2, "PresetDef", O::OutcomeLeftAlone, O::ReasonNoPreset, "Name", "Lowest", "", 0},
      {16, 3, 2, "PresetDef", O::OutcomeSkipped, O::ReasonRenderMode, "RenderMode", "VR", "Static",
       0},
      {17, 3, 2, "HideParam", O::OutcomeSkipped, O::ReasonEnvVar, "EnvVar", "VQM_TEST_UNSET", "",
       0},
      {18, 3, 2, "HideParam", O::OutcomeSkipped, O::ReasonSupport, "MandatoryFeature",
       "!RayTracing", "", 0},
      {19, 3, 2, "HideParam", O::OutcomeSkipped, O::ReasonSupport, "MandatoryAlgo", "Denoise", "",
       0},
      {20, 3, 2, "HideParam", O::OutcomeSkipped, O::ReasonVersion, "UVTMinVersion", "6", "5", 0},
      {21, 3, 2, "HideParam", O::OutcomeSkipped, O::ReasonVersion, "UVTMaxVersion", "4", "5", 0},
      {22, 3, 2, "GPUGroup", O::OutcomeSkipped, O::ReasonGPUList, "GPUVendors", "intel, amd",
       "nvidia", 0},
      {23, 5, 3, "Param", O::OutcomeSkipped, O::ReasonInSkippedSection, "", "", "GPUGroup", 22},
      {25, 3, 2, "GPUGroup", O::OutcomeSkipped, O::ReasonGPUList, "GPUs", "A770", "t1000", 0},
      {26, 3, 2, "GPUGroup", O::OutcomeApplied, O::ReasonNone, "", "", "", 0},
      {27, 5, 3, "AppOverride", O::OutcomeApplied, O::ReasonNone, "", "", "", 0},
      {28, 7, 4, "ForceParamValue", O::OutcomeApplied, O::ReasonNone, "", "", "", 0},
      {31, 3, 2, "forceparamvalue", O::OutcomeLeftAlone, O::ReasonUnknownElement, "",
       "forceparamvalue", "ForceParamValue", 0},
      {32, 3, 2, "DisablePreset", O::OutcomeLeftAlone, O::ReasonNoPreset, "Name", "Lowest", "", 0},
      {33, 3, 2, "DisableParamIf", O::OutcomeApplied, O::ReasonNone, "", "", "", 0},
  };
  const std::vector<Observer::Event> events = Read("observer_reports.xml");
  // Stops the test on a difference, because the loop indexes the table by the number of reports.
  ASSERT_EQ(events.size(), std::size(kCases));
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto& c = kCases[i];
    // Building an expected report and comparing the two descriptions makes a failure show the
    // whole report, not a single field.
    Observer::Event want;
    want.line = c.line;
    want.column = c.column;
    want.depth = c.depth;
    want.element = c.element;
    want.outcome = c.outcome;
    want.reason = c.reason;
    want.attribute = c.attribute;
    want.text = c.text;
    want.detail = c.detail;
    want.sectionLine = c.sectionLine;
    EXPECT_EQ(Describe(events[i]), Describe(want));
    // Just the end of the path is compared, as its beginning depends on where the source tree
    // lies.
    EXPECT_THAT(events[i].file.ToStdString(),
                EndsWith("/definition/testdata/observer_reports.xml"));
    // An assertion rather than an expectation, since the attributes of report 1 are dereferenced
    // after the loop.
    ASSERT_TRUE(events[i].attributes);
  }
  ZULUnicodeString name;
  events[1].attributes->GetValue("Name", name);
  EXPECT_EQ(name, "G") << "the report carries the element's attributes";
}

TEST_F(VisQualityParserObserverTest, TheReportsChangeNothingOfTheReading) {
  static const char* const kFiles[] = {
      "observer_reports.xml", "app_override.xml",   "base_preset.xml", "elements.xml",
      "failing_sections.xml", "nested_skip.xml",    "render_mode.xml", "skipped_gpugroup.xml",
      "link_modes.xml",       "decimal_values.xml", "broken_off.xml",
  };
  for (const char* file : kFiles) {
    // A second mode makes elements restricted by "RenderMode" take the other path, so applied and
    // skipped elements are both compared.
    for (VisQuality::RenderMode mode : {VisQuality::RenderModeStatic, VisQuality::RenderModeVR}) {
      SCOPED_TRACE(std::string(file) + " mode " + std::to_string(mode));
      // The reading without observer has to come first, as the observer stays installed until the
      // end of the loop body. Each reading gets its own tools object, so neither sees definitions
      // left by the other.
      LoggingTools unobserved(mode);
      unobserved.LoadDefinitionFile(file);
      RecordingObserver observer;
      LoggingTools observed(mode);
      observed.LoadDefinitionFile(file);
      // Guards against an empty comparison: if the file were not read, both logs and both states
      // would agree without proving anything.
      EXPECT_FALSE(observer.events.empty());
      EXPECT_EQ(observed.calls, unobserved.calls);
      EXPECT_EQ(observed.State(), unobserved.State());
    }
  }
}

TEST_F(VisQualityParserObserverTest, TheBundledExamplesReadAlikeWithAndWithoutObserver) {
  // Points the file search at the examples directory of the source tree instead of the test
  // fixtures.
  setenv("ZULGraphicPath", VQM_SOURCE_DIR "/examples", 1);
  // The pairs vary mode and vendor so that different "RenderMode" restrictions and hardware groups
  // of the examples come into play.
  static const struct {
    const char* file;
    VisQuality::RenderMode mode;
    EVendorID vendor;
  } kCases[] = {
      {"VisQualityPresetDefinition.xml", VisQuality::RenderModeStatic, VendorNVIDIA},
      {"VisQualityPresetDefinition.xml", VisQuality::RenderModeVR, VendorIntel},
      {"VisQualityPresetDefinition.xml", VisQuality::RenderModeDynamic, VendorMesa},
      {"VisQualityGIPresetDefinition.xml", VisQuality::RenderModeGIStatic, VendorMesa},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.file) + " mode " + std::to_string(c.mode));
    // Set before either reading, because the parser establishes the vendor word in its
    // constructor; both readings then see the same hardware.
    ZULSetGraphicCardVendorID(c.vendor);
    LoggingTools unobserved(c.mode);
    unobserved.LoadDefinitionFile(c.file);
    RecordingObserver observer;
    LoggingTools observed(c.mode);
    observed.LoadDefinitionFile(c.file);
    EXPECT_EQ(observed.calls, unobserved.calls);
    EXPECT_EQ(observed.State(), unobserved.State());
  }
}

TEST_F(VisQualityParserObserverTest, AnXMLErrorIsReportedWithTheReadersMessage) {
  const std::vector<Observer::Event> events = Read("broken_off.xml");
  ASSERT_FALSE(events.empty());
  // The error is expected last, after the elements read before the break. The assertion above
  // makes sure there is a last report.
  const Observer::Event& error = events.back();
  EXPECT_EQ(error.outcome, Observer::OutcomeXMLError);
  EXPECT_EQ(error.reason, Observer::ReasonXMLError);
  // This text comes from the XML reader, not the parser, so replacing the reader can change it.
  EXPECT_EQ(error.detail, "unclosed token");
  EXPECT_EQ(error.line, 6);
  // An error belongs to no element, hence depth 0 and, below, no attribute list.
  EXPECT_EQ(error.depth, 0);
  EXPECT_FALSE(error.attributes);
  EXPECT_THAT(error.file.ToStdString(), EndsWith("broken_off.xml"));
  EXPECT_EQ(events.size(), 4u) << "the document element, two elements and the error";
}

TEST_F(VisQualityParserObserverTest, AParserReportsToTheObserverInstalledAtItsConstruction) {
  LoggingTools tools;
  // Constructed while nothing is installed, so it stays silent even when it reads after the
  // installation that follows. Both parsers share one tools object, which shows that the choice of
  // receiver belongs to the parser.
  ZULAdopted<VisQualityParser> before(new VisQualityParser(&tools));
  RecordingObserver observer;
  ZULAdopted<VisQualityParser> after(new VisQualityParser(&tools));
  const ZULISAXAttributes_var attributes = Attributes({{"Name", "P"}, {"Type", "Bool"}});
  before->StartElement("", "Param", "Param", attributes);
  EXPECT_THAT(observer.events, IsEmpty());
  // Another name: the same name again would also report its redefinition.
  after->StartElement("", "Param", "Param", Attributes({{"Name", "Q"}, {"Type", "Bool"}}));
  ASSERT_EQ(observer.events.size(), 1u);
  EXPECT_EQ(observer.events[0].outcome, Observer::OutcomeApplied);
  // Nobody called SetDocumentLocator here, so line, column and file keep their initial values.
  EXPECT_EQ(observer.events[0].line, 0) << "no locator outside a SAX reading";
  EXPECT_EQ(observer.events[0].column, 0);
  EXPECT_EQ(observer.events[0].file, "");
}

TEST_F(VisQualityParserObserverTest, WithoutToolsObjectNothingIsReported) {
  RecordingObserver observer;
  ZULAdopted<VisQualityParser> parser(new VisQualityParser(nullptr));
  // The same element is reported as applied when the parser has a tools object, so the silence
  // here comes from the null pointer. The end tag is sent as well to check that it is tolerated
  // and also silent.
  parser->StartElement("", "Param", "Param", Attributes({{"Name", "P"}, {"Type", "Bool"}}));
  parser->EndElement("", "Param", "Param");
  EXPECT_THAT(observer.events, IsEmpty());
}

TEST_F(VisQualityParserObserverTest, NoObserverIsInstalledAtFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(Observer::GetInstalled() == nullptr ? 0 : 1), ::testing::ExitedWithCode(0),
              "");
}

// With "VIS_VQM_NOSUPPORTEDALGO" set, a negated feature fails and is named with its attribute.
bool NoSupportedAlgoIsReported() {
  // Must precede the first start tag, because the evaluation of its conditions fixes the flag for
  // the rest of the process.
  setenv("VIS_VQM_NOSUPPORTEDALGO", "", 1);
  RecordingObserver observer;
  LoggingTools tools;
  ZULAdopted<VisQualityParser> parser(new VisQualityParser(&tools));
  // No parameter "P" is defined, yet the one report expected is the failed condition: conditions
  // are decided before the name is looked up.
  parser->StartElement(
      "", "HideParam", "HideParam",
      VisQualityDefinitionHost::Attributes({{"Name", "P"}, {"MandatoryFeature", "!DLSS"}}));
  // The size is tested first, which keeps the access to the first report valid. The result is
  // returned instead of expected, because this runs in a child process whose test failures the
  // parent would not count.
  if (observer.events.size() == 1 && observer.events[0].reason == Observer::ReasonNoSupportedAlgo &&
      observer.events[0].attribute == "MandatoryFeature" && observer.events[0].text == "!DLSS") {
    return true;
  }
  // The test framework shows the error output of the child when the exit code is wrong, so the
  // number of reports is visible there.
  std::fprintf(stderr, "unexpected reports: %zu\n", observer.events.size());
  return false;
}

TEST_F(VisQualityParserObserverTest, NoSupportedAlgoNamesTheAttributeThatFails) {
  // The flag is fixed at the first evaluation of a process: checked in a fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code carries the verdict out of the child process: 0 for the report wanted, 1 for
  // anything else.
  EXPECT_EXIT(std::exit(NoSupportedAlgoIsReported() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(VisQualityParserObserverTest, WhatTheReadingDoesUnmeantIsReportedAsItHappens) {
  std::vector<std::string> warnings;
  // A start value that no scope is expected to have, so that a file without any PresetDef fails
  // instead of passing as "no override".
  std::string scopeOfHigh = "unread";
  for (const Observer::Event& e : Read("unmeant.xml")) {
    if (e.outcome == Observer::OutcomeWarning) warnings.push_back(Describe(e));
    if (e.element == "PresetDef") scopeOfHigh = e.scope.ToStdString();
  }
  EXPECT_THAT(warnings, ElementsAre("3:3 2 Param 3 19 Name 'A' ''",
                                    "4:3 2 DisablePreset 3 20 Name 'Ultra' ''",
                                    "7:33 4 AppOverride 3 21  'Review' 'GPUGroup' section 6",
                                    "13:5 3 ParamGroup 3 19 Name 'G' ''"));
  EXPECT_EQ(scopeOfHigh, "") << "the inner end tag ended the application override";
}

TEST_F(VisQualityParserObserverTest, RangeTextsAreCheckedForTheTypesWithBounds) {
  // "0-10" gives two bounds and passes, while "0-10-20" has a piece too many and "7" one too few.
  // "-1-1" and "0--5" warn because of a negative bound. An empty text and "-5" are expected to
  // pass, and for Enum, Bool and Text the text is not checked as bounds at all.
  static const struct {
    const char* type;
    const char* range;
    bool warned;
  } kCases[] = {
      {"Int", "0-10", false},   {"Int", "0-10-20", true},     {"IntSlider", "7", true},
      {"Real", "0.5-2", false}, {"RealSlider", "-1-1", true}, {"Percent", "0--5", true},
      {"Int", "", false},       {"Int", "-5", false},         {"Enum", "A-B-C", false},
      {"Bool", "1-2-3", false}, {"Text", "x", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.range);
    RecordingObserver observer;
    // New tools for each row, since a second "P" in the same object would add a warning about its
    // redefinition and spoil the count.
    LoggingTools tools;
    ZULAdopted<VisQualityParser> parser(new VisQualityParser(&tools));
    parser->StartElement("", "Param", "Param",
                         Attributes({{"Name", "P"}, {"Type", c.type}, {"Range", c.range}}));
    // One report says the Param was applied; a doubtful range adds a second. The warning does not
    // keep the element from acting.
    EXPECT_EQ(observer.events.size(), c.warned ? 2u : 1u);
  }
}

TEST_F(VisQualityParserObserverTest, BooleansAreTrueOrFalseInAnyCase) {
  // Case is ignored but blanks are not: "FALSE" passes and " true" warns. An empty text and "1"
  // warn too.
  static const struct {
    const char* text;
    bool warned;
  } kCases[] = {{"true", false}, {"FALSE", false}, {"True", false}, {"yes", true},
                {"1", true},     {"", true},       {" true", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    RecordingObserver observer;
    LoggingTools tools;
    ZULAdopted<VisQualityParser> parser(new VisQualityParser(&tools));
    parser->StartElement(
        "", "Param", "Param",
        Attributes({{"Name", "P"}, {"Type", "Bool"}, {"MergeWithPresets", c.text}}));
    // Stops here on a wrong count, because the next lines index the second report.
    ASSERT_EQ(observer.events.size(), c.warned ? 2u : 1u);
    if (c.warned) {
      EXPECT_EQ(observer.events[1].text, c.text);
    }
  }
}

TEST_F(VisQualityParserObserverTest, EachRequiredAttributeIsNamedWhenMissing) {
  // Each row leaves out one required attribute. Some also hold something else that could stop the
  // element, such as the undefined parameter "P" in ModifyParamRange or the foreign render mode in
  // DisableParam; the missing attribute is still the reason expected. Together with the three
  // elements of the next test, the rows cover the known elements, so a new one needs a place in
  // one of the two.
  static const struct {
    const char* element;
    std::initializer_list<std::pair<const char*, const char*>> attributes;
    const char* missing;
  } kCases[] = {
      {"ParamGroup", {{"Expand", "true"}}, "Name"},
      {"Param", {{"Name", "P"}}, "Type"},
      {"PresetDef", {{"BasePreset", "Low"}}, "Name"},
      {"DisablePreset", {}, "Name"},
      {"DisableParam", {{"RenderMode", "VR"}}, "Name"},
      {"HideParam", {}, "Name"},
      {"LinkDynamicParam", {{"Mode", "Disable"}}, "Name"},
      {"DisableParamIf", {{"Key", "P"}}, "Condition"},
      {"HideParamIf", {{"Condition", "P=1"}}, "Key"},
      {"ModifyParamRange", {{"Name", "P"}}, "Range"},
      {"AddParamEnum", {{"Range", "A"}}, "Name"},
      {"ForceParamValue", {{"Name", "P"}}, "Value"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.element);
    RecordingObserver observer;
    LoggingTools tools;
    ZULAdopted<VisQualityParser> parser(new VisQualityParser(&tools));
    parser->StartElement("", c.element, c.element, Attributes(c.attributes));
    ASSERT_EQ(observer.events.size(), 1u);
    EXPECT_EQ(observer.events[0].reason, Observer::ReasonMissingAttribute);
    EXPECT_EQ(observer.events[0].attribute, c.missing);
    // Even fetching the parameter list would be logged, so this shows that the element was given
    // up before the tools object was touched.
    EXPECT_THAT(tools.calls, IsEmpty()) << "left alone, nothing called";
  }
}

TEST_F(VisQualityParserObserverTest, ElementsWithoutRequiredAttributesAreApplied) {
  for (const char* element : {"GPUGroup", "AppOverride", "GIActive"}) {
    SCOPED_TRACE(element);
    RecordingObserver observer;
    LoggingTools tools;
    ZULAdopted<VisQualityParser> parser(new VisQualityParser(&tools));
    // Takes the place of the document element, so that the element under test is an ordinary child
    // at depth 2 and its report is the second one.
    parser->StartElement("", "Root", "Root", Attributes({}));
    parser->StartElement("", element, element, Attributes({}));
    ASSERT_EQ(observer.events.size(), 2u);
    EXPECT_EQ(observer.events[1].outcome, Observer::OutcomeApplied);
    EXPECT_EQ(observer.events[1].reason, Observer::ReasonNone);
  }
}

TEST_F(VisQualityParserObserverTest, ParameterElementsBeforeTheirParamAreLeftAlone) {
  RecordingObserver observer;
  LoggingTools tools;
  ZULAdopted<VisQualityParser> parser(new VisQualityParser(&tools));
  // These change a parameter that must already exist. They get the same attributes in both rounds,
  // including a "Range" for the two that require one, so the Param between the rounds is the only
  // difference.
  const char* const kElements[] = {"DisableParam", "HideParam", "LinkDynamicParam",
                                   "ModifyParamRange", "AddParamEnum"};
  for (const char* element : kElements) {
    parser->StartElement("", element, element, Attributes({{"Name", "Late"}, {"Range", "1-2"}}));
  }
  parser->StartElement("", "Param", "Param", Attributes({{"Name", "Late"}, {"Type", "Int"}}));
  for (const char* element : kElements) {
    parser->StartElement("", element, element, Attributes({{"Name", "Late"}, {"Range", "1-2"}}));
  }
  std::vector<std::string> outcomes;
  for (const auto& event : observer.events) {
    outcomes.push_back(event.element.ToStdString() + " " + std::to_string(event.outcome));
  }
  // Outcome 2 is left alone and 0 is applied: five refusals, the definition, then the same five
  // elements acting. "1-2" is a proper range, so no warnings come between them.
  EXPECT_THAT(outcomes, ElementsAre("DisableParam 2", "HideParam 2", "LinkDynamicParam 2",
                                    "ModifyParamRange 2", "AddParamEnum 2", "Param 0",
                                    "DisableParam 0", "HideParam 0", "LinkDynamicParam 0",
                                    "ModifyParamRange 0", "AddParamEnum 0"));
}

}  // namespace
