/*
 * Checks that observing the tools changes none of their results and that the reports come in the
 * order in which the steps win. A recorder turns each report into a line of text, while the
 * fixture's Apply runs the two reporting methods on a record and gathers the result in an Outcome.
 * One test compares the outcomes with and without the recorder; the other searches the recorded
 * lines.
 */
#include "VisQualityValueObserver.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "VisQualityRepository.h"
#include "VisQualityTools_testing.h"
#include "ZULHostSituation.h"

namespace {

// Notes every report as one line of text.
class Recorder : public VisQualityValueObserver {
 public:
  void ValueWritten(EStep step, const ZULUnicodeString& name, const ZULUnicodeString& value,
                    const ZULUnicodeString* before, const ZULString& overrideName) override {
    // The step appears as its number: a check that turns AAFactor from 3 into None gives "0
    // AAFactor=None was 3 under ''".
    lines.push_back(std::to_string(step) + " " + name.ToStdString() + "=" + value.ToStdString() +
                    " was " + (before ? before->ToStdString() : "<none>") + " under '" +
                    overrideName.ToStdString() + "'");
  }
  void RuleHolds(const ZULUnicodeString& name,
                 const VisQualityParamConditionList::ConditionList& rule) override {
    // Only the number of conditions is noted, as in "rule SSAOSamples of 1".
    lines.push_back("rule " + name.ToStdString() + " of " + std::to_string(rule.conditions.size()));
  }

  std::vector<std::string> lines;
};

// What ApplyOverrides and then ApplyParamConditions of every name make of a record.
struct Outcome {
  std::vector<std::pair<std::string, std::string>> values;
  // One answer per name of the parameter list, in list order, with that of the unknown name last.
  std::vector<bool> acceptable;
  bool operator==(const Outcome& other) const {
    return values == other.values && acceptable == other.acceptable;
  }
};

// The bundled examples read by the static tools, with a store override of AAFactor.
class VisQualityValueObserverTest : public ::testing::Test {
 protected:
  // The paths and the store override are in place before the tools are created and initialised.
  VisQualityValueObserverTest() {
    std::setlocale(LC_ALL, "C");
    ZULHostSituation::Reset();
    ZULHostSituation situation;
    situation.graphicPath = VQM_SOURCE_DIR "/examples";
    situation.catalogPath = VQM_SOURCE_DIR "/examples/catalogs";
    situation.Apply();
    ZULListValZULUnicodeString overridden;
    overridden.Append("AAFactor");
    VisQualityRepository::SetOverrideParameters(overridden, VisQuality::RenderModeStatic);
    VisQualityRepository::SetOverrideData(VisQuality::RenderModeStatic, Data({{"AAFactor", "8"}}));
    _tools = Create("VisQualityToolsStatic");
    _tools->Initialize();
  }
  ~VisQualityValueObserverTest() override {
    // Uninstalled first, since a recorder is a local of its test body and must not receive reports
    // from the release of the tools or from a later test.
    VisQualityValueObserver::Install(nullptr);
    _tools.reset();
    ZULHostSituation::Reset();
  }

  // Takes the record by value, so two calls with the same record start from equal data.
  Outcome Apply(VisQualityData data, const ZULString& app) {
    _tools->ApplyOverrides(data, app);
    Outcome outcome;
    for (const ZULUnicodeString& name : _tools->GetParamList().GetList("")) {
      outcome.acceptable.push_back(_tools->ApplyParamConditions(data, name));
    }
    // Adds the path of a name the render mode does not define, whose value is replaced by the
    // disabled one.
    outcome.acceptable.push_back(_tools->ApplyParamConditions(data, "NoSuchParameter"));
    for (const auto& [name, value] : data.GetValues()) {
      outcome.values.emplace_back(name.ToStdString(), value.ToStdString());
    }
    return outcome;
  }

  Tools _tools;
};

TEST_F(VisQualityValueObserverTest, TheReportsChangeNothingOfTheValues) {
  Recorder recorder;
  for (int id = VisQuality::PresetNone; id <= VisQuality::PresetUserPreset10; ++id) {
    for (const char* app : {"", "DesignReview"}) {
      VisQualityData data;
      // Preset ids without data are skipped, so the range may contain gaps.
      if (_tools->GetPresetData(static_cast<VisQuality::PresetID>(id), data, app) != 0) continue;
      data.SetValue("SSAOSamples", "999");
      data.SetValue("NoSuchParameter", "on");
      SCOPED_TRACE(std::to_string(id) + " " + app);
      // The first run is the reference and means nothing if an observer is already installed.
      ASSERT_EQ(VisQualityValueObserver::GetInstalled(), nullptr);
      const Outcome without = Apply(data, app);
      VisQualityValueObserver::Install(&recorder);
      const Outcome with = Apply(data, app);
      VisQualityValueObserver::Install(nullptr);
      EXPECT_TRUE(with == without);
    }
  }
  // Without any report the comparisons above would prove nothing, for instance if every preset had
  // been skipped.
  EXPECT_FALSE(recorder.lines.empty());
}

TEST_F(VisQualityValueObserverTest, EachStepIsReportedInTheOrderItWins) {
  Recorder recorder;
  VisQualityValueObserver::Install(&recorder);
  // AAFactor takes two steps: the check turns 3 into None, then the store override of the fixture
  // makes it 8. AllowOutline goes from false to true under the application override.
  Apply(Data({{"AAFactor", "3"},
              {"SSAO", "false"},
              {"AllowOutline", "false"},
              {"NoSuchParameter", "on"}}),
        "DesignReview");
  const auto has = [&recorder](const std::string& line) {
    for (const std::string& noted : recorder.lines) {
      if (noted == line) return true;
    }
    return false;
  };
  // Index of the first line starting with prefix, or -1. A missing line would therefore sort
  // before any found one, so the exact lines are checked with has before the indexes are compared.
  const auto at = [&recorder](const std::string& prefix) {
    for (std::size_t i = 0; i < recorder.lines.size(); ++i) {
      if (recorder.lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
  };
  using O = VisQualityValueObserver;
  EXPECT_TRUE(has(std::to_string(O::StepCheck) + " AAFactor=None was 3 under ''"));
  EXPECT_TRUE(has(std::to_string(O::StepStoreOverride) + " AAFactor=8 was None under ''"));
  EXPECT_LT(at(std::to_string(O::StepCheck) + " AAFactor"),
            at(std::to_string(O::StepStoreOverride) + " AAFactor"));
  EXPECT_TRUE(has(std::to_string(O::StepOverrideForced) +
                  " AllowOutline=true was false under 'DesignReview'"));
  EXPECT_TRUE(has("rule SSAOSamples of 1"));
  // The disabled value is empty here, hence nothing between "=" and " was".
  EXPECT_TRUE(has(std::to_string(O::StepDisabledValue) + " NoSuchParameter= was on under ''"));
}

}  // namespace
