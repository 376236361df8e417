#include "VqmLintLater.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "VqmTestProcess_testing.h"

namespace {
using Json = nlohmann::ordered_json;

// The findings of "vqm lint" on text, in every situation of the document.
Json LintText(const std::string& text) {
  const VqmTestProcess::Result run = VqmTestProcess::RunWithInput(
      {"lint", "-", "--name", "VisQualityPresetDefinition.xml", "--format", "json"}, text);
  const Json document = Json::parse(run.out, nullptr, false);
  return document.is_object() ? document["findings"] : Json();
}

// The findings of the rules judged at the end of a reading, as "rule line:column-endColumn
// [situations] note line:column"; the other findings are the other rules' business.
std::vector<std::string> LaterFindings(const Json& findings) {
  std::vector<std::string> found;
  for (const Json& finding : findings) {
    const std::string rule = finding.value("rule", "");
    if (!VqmLintLater::IsLaterRule(rule)) continue;
    std::string text = rule + " " + std::to_string(finding.value("line", 0)) + ":" +
                       std::to_string(finding.value("column", 0)) + "-" +
                       std::to_string(finding.value("endColumn", 0));
    for (const Json& situation : finding["situations"])
      text += " [" + situation.get<std::string>() + "]";
    for (const Json& note : finding["notes"]) {
      text += " note " + std::to_string(note.value("line", 0)) + ":" +
              std::to_string(note.value("column", 0));
    }
    found.push_back(text);
  }
  return found;
}

TEST(VqmLintLaterTest, ATextThatALaterElementMakesIneffectiveIsFoundThereWithANoteAtItsCause) {
  static const struct {
    const char* text;
    const char* expected;
  } kCases[] = {
      // A preset defined again, removed, or a forced value set again.
      {"<D>\n<PresetDef Name=\"Low\"/>\n<PresetDef Name=\"Low\"/>\n</D>",
       "replaced-later 2:1-11 note 3:1"},
      {"<D>\n<AppOverride Name=\"Kiosk\">\n<PresetDef Name=\"Low\"/>\n<PresetDef Name=\"Low\"/>\n"
       "</AppOverride>\n</D>",
       "replaced-later 3:1-11 note 4:1"},
      {"<D>\n<PresetDef Name=\"Ultra\"/>\n<DisablePreset Name=\"Ultra\"/>\n</D>",
       "replaced-later 2:1-11 note 3:1"},
      {"<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<ForceParamValue Name=\"L\" "
       "Value=\"2\"/>\n<ForceParamValue Name=\"L\" Value=\"3\"/>\n</D>",
       "replaced-later 3:1-17 note 4:1"},
      // A definition read only on one vendor's devices, replaced there by a later one for all.
      {"<D>\n<GPUGroup GPUVendors=\"intel\">\n<PresetDef Name=\"Low\"/>\n</GPUGroup>\n"
       "<PresetDef Name=\"Low\"/>\n</D>",
       "replaced-later 3:1-11 [GPUVendors intel] note 5:1"},
      // A preset value whose range a later ModifyParamRange, Param or AddParamEnum narrows.
      {"<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"High\" "
       "L=\"8\"/>\n<ModifyParamRange Name=\"L\" Range=\"0-4\"/>\n</D>",
       "range-narrowed 3:24-29 note 4:1"},
      {"<D>\n<Param Name=\"L\" Type=\"Real\" Range=\"0-8\"/>\n<PresetDef Name=\"High\" "
       "L=\"7.5\"/>\n<Param Name=\"L\" Type=\"Real\" Range=\"0-4\"/>\n</D>",
       "range-narrowed 3:24-31 note 4:1"},
      {"<D>\n<Param Name=\"E\" Type=\"Enum\" Range=\"Low;High\"/>\n<PresetDef Name=\"High\" "
       "E=\"High\"/>\n<ModifyParamRange Name=\"E\" Range=\"Low\"/>\n</D>",
       "range-narrowed 3:24-32 note 4:1"},
      // A preset value of a disabled parameter, or one that a forced value replaces.
      {"<D>\n<Param Name=\"F\" Type=\"Bool\"/>\n<DisableParam Name=\"F\"/>\n<PresetDef "
       "Name=\"High\" F=\"true\"/>\n</D>",
       "disabled-value 4:24-32 note 3:1"},
      {"<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<ForceParamValue Name=\"L\" "
       "Value=\"2\"/>\n<PresetDef Name=\"High\" L=\"8\"/>\n</D>",
       "forced-over 4:24-29 note 3:1"},
      // Disabled by each render mode's own DisableParam: in every reading of the preset.
      {"<D>\n<Param Name=\"F\" Type=\"Bool\"/>\n<DisableParam Name=\"F\" RenderMode=\"Static\"/>\n"
       "<DisableParam Name=\"F\" RenderMode=\"Dynamic\"/>\n<DisableParam Name=\"F\" "
       "RenderMode=\"VR\"/>\n<PresetDef Name=\"High\" F=\"true\"/>\n</D>",
       "disabled-value 6:24-32 note 3:1"},
      {"<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<AppOverride Name=\"Kiosk\">\n"
       "<PresetDef Name=\"High\" L=\"8\"/>\n<ForceParamValue Name=\"L\" Value=\"2\"/>\n"
       "</AppOverride>\n</D>",
       "forced-over 4:24-29 note 5:1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_THAT(LaterFindings(LintText(c.text)), ::testing::ElementsAre(c.expected));
  }
}

TEST(VqmLintLaterTest, ATextThatTakesEffectInSomeSituationOrThroughAnotherElementIsNoFinding) {
  static const char* const kCases[] = {
      // The cause is read only on one vendor's devices, or where a feature is missing (no
      // situation read has it, the host may): elsewhere the text takes effect.
      "<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"High\" L=\"8\"/>\n"
      "<GPUGroup GPUVendors=\"intel\">\n<ModifyParamRange Name=\"L\" Range=\"0-4\"/>\n"
      "</GPUGroup>\n</D>",
      "<D>\n<PresetDef Name=\"Ultra\"/>\n<GPUGroup GPUVendors=\"intel\">\n<DisablePreset "
      "Name=\"Ultra\"/>\n</GPUGroup>\n</D>",
      "<D>\n<Param Name=\"F\" Type=\"Bool\"/>\n<DisableParam Name=\"F\" "
      "MandatoryFeature=\"!DLSS\"/>\n<PresetDef Name=\"High\" F=\"true\"/>\n</D>",
      // Disabled in one render mode: the others take the value.
      "<D>\n<Param Name=\"F\" Type=\"Bool\"/>\n<DisableParam Name=\"F\" RenderMode=\"VR\"/>\n"
      "<PresetDef Name=\"High\" F=\"true\"/>\n</D>",
      // Narrowed everywhere, but widened again on one vendor's devices.
      "<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"High\" L=\"8\"/>\n"
      "<ModifyParamRange Name=\"L\" Range=\"0-4\"/>\n<GPUGroup GPUVendors=\"intel\">\n"
      "<ModifyParamRange Name=\"L\" Range=\"0-8\"/>\n</GPUGroup>\n</D>",
      // A later preset is built on the first definition before it is replaced.
      "<D>\n<PresetDef Name=\"Low\"/>\n<PresetDef Name=\"Medium\" BasePreset=\"Low\"/>\n"
      "<PresetDef Name=\"Low\"/>\n</D>",
      "<D>\n<PresetDef Name=\"Low\"/>\n<PresetDef Name=\"Low\" BasePreset=\"Low\"/>\n</D>",
      // Forced only in an application override: the base preset applies without it; forced to
      // the value the preset gives.
      "<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<AppOverride Name=\"Kiosk\">\n"
      "<ForceParamValue Name=\"L\" Value=\"2\"/>\n</AppOverride>\n<PresetDef Name=\"High\" "
      "L=\"8\"/>\n</D>",
      "<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<ForceParamValue Name=\"L\" "
      "Value=\"8\"/>\n<PresetDef Name=\"High\" L=\"8\"/>\n</D>",
      // Forced again in one render mode only: the others keep the first value.
      "<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<ForceParamValue Name=\"L\" "
      "Value=\"2\"/>\n<ForceParamValue Name=\"L\" Value=\"3\" RenderMode=\"VR\"/>\n</D>",
      // A Param declared again drops the disabling before it.
      "<D>\n<Param Name=\"F\" Type=\"Bool\"/>\n<DisableParam Name=\"F\"/>\n<Param Name=\"F\" "
      "Type=\"Bool\"/>\n<PresetDef Name=\"High\" F=\"true\"/>\n</D>",
  };
  for (const char* text : kCases) {
    SCOPED_TRACE(text);
    EXPECT_THAT(LaterFindings(LintText(text)), ::testing::IsEmpty());
  }
}

TEST(VqmLintLaterTest, PresetValuesAreJudgedAgainstTheRangesTheWholeFileLeaves) {
  // Outside the range where it is defined, inside the one a later element gives: taken.
  const Json widened = LintText(
      "<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"High\" L=\"12\"/>\n"
      "<ModifyParamRange Name=\"L\" Range=\"0-16\"/>\n<Param Name=\"E\" Type=\"Enum\" "
      "Range=\"Low\"/>\n<PresetDef Name=\"Low\" E=\"High\"/>\n<AddParamEnum Name=\"E\" "
      "Range=\"High\"/>\n</D>");
  EXPECT_THAT(widened, ::testing::IsEmpty());
  // Outside the range where it is defined and at the end: the value check corrects it, as it
  // always did (no later element is the cause).
  const Json outside = LintText(
      "<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"High\" L=\"12\"/>\n"
      "<ModifyParamRange Name=\"L\" Range=\"0-10\"/>\n</D>");
  ASSERT_EQ(outside.size(), 1u) << outside.dump();
  EXPECT_EQ(outside[0]["rule"], "preset-value");
  EXPECT_THAT(outside[0]["message"].get<std::string>(),
              ::testing::HasSubstr("the value check makes it \"10\""));
  // Replaced after a later preset was built on it: its values took effect there, and the value
  // check judges them.
  const Json built = LintText(
      "<D>\n<Param Name=\"L\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"Low\" L=\"20\"/>\n"
      "<PresetDef Name=\"Medium\" BasePreset=\"Low\"/>\n<PresetDef Name=\"Low\" L=\"2\"/>\n</D>");
  ASSERT_EQ(built.size(), 1u) << built.dump();
  EXPECT_EQ(built[0]["rule"], "preset-value");
  EXPECT_EQ(built[0]["line"], 3);
}
}  // namespace

namespace {
// A preset stores its values with every "." turned into the locale's decimal separator: an
// enumeration value written with "." is no value of it where that separator is ",", whichever
// locale lint runs in; a number is read in the locale and is no such case.
TEST(VqmLintLaterTest, AnEnumerationValueWithAPointIsJudgedAsACommaLocaleStoresIt) {
  const std::string text =
      "<D>\n<Param Name=\"E\" Type=\"Enum\" Range=\"0.5;1\"/>\n<Param Name=\"R\" Type=\"Real\" "
      "Range=\"0-1\"/>\n<PresetDef Name=\"Low\" E=\"0.5\" R=\"0.5\"/>\n</D>\n";
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    const VqmTestProcess::Result run =
        VqmTestProcess::RunWithInput({"lint", "-", "--name", "VisQualityPresetDefinition.xml",
                                      "--format", "json", "--locale", locale},
                                     text);
    const Json findings = Json::parse(run.out, nullptr, false)["findings"];
    ASSERT_EQ(findings.size(), 1u) << run.out;
    EXPECT_EQ(findings[0]["rule"], "preset-value");
    EXPECT_EQ(findings[0]["attribute"], "E");
    EXPECT_THAT(findings[0]["message"].get<std::string>(),
                ::testing::HasSubstr("\"E\" \"0.5\" (stored as \"0,5\" where the decimal "
                                     "separator is \",\""));
    EXPECT_FALSE(findings[0].contains("suggestion"));
  }
}
}  // namespace
