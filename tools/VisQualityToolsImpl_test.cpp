/*
 * Pins the preset, value-check, condition and override rules of the tools objects by filling each
 * object through its public operations and then querying it, with no definition file read. The
 * preset rules run once for each of the four tools classes, with expectations that branch on
 * global illumination; the remaining rules run on the static tools. VisQualityRepository is
 * reached through static calls and so outlives a tools object, which is why the fixtures reset it
 * before a test body runs. The real-number check under a locale runs in child processes, because
 * the decimal separator is fixed at its first use in a process.
 */
#include "VisQualityToolsImpl.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VisQualityRepository.h"
#include "VisQualityToolsDynamic.h"
#include "VisQualityToolsGIStatic.h"
#include "VisQualityToolsStatic.h"
#include "VisQualityToolsVR.h"
#include "VisQualityTools_testing.h"

namespace {
// "name=value;..." in name order, so that a failing comparison shows the whole record.
std::string Dump(const VisQualityData& data) {
  // The identifier text of a stored preset sits under the empty name, so it prints as "=Settings;"
  // with nothing before the equals sign.
  std::string text;
  for (const auto& [name, value] : data.GetValues()) {
    text += name.ToStdString() + "=" + value.ToStdString() + ";";
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Preset rules shared by the four tools classes, with the render-mode differences of preset 7.

template <typename T>
class VisQualityToolsPresetTest : public ::testing::Test {
 protected:
  // The store is shared by the whole process, so a custom preset or override set by one test would
  // otherwise leak into the next. Members are initialised before this body runs, so the tools
  // object already exists when the reset happens.
  VisQualityToolsPresetTest() { VisQualityRepository::Reset(); }

  // Asks the object under test for its mode, so a single test body can hold the expectations of
  // both preset 7 rules.
  bool IsGI() const { return VisQuality::IsGIRenderMode(tools->GetRenderMode()); }

  Tools tools{new T};
  // The two records give the same name opposite values, so the value read back tells whether
  // preset 6 or preset 7 answered.
  const VisQualityData d6 = Data({{"Shadows", "true"}});
  const VisQualityData d7 = Data({{"Shadows", "false"}});
  // Holds a name that no preset in these tests uses, so a failed read that wrote to its output
  // would show up.
  const VisQualityData untouched = Data({{"Marker", "kept"}});
};

using ToolsClasses = ::testing::Types<VisQualityToolsStatic, VisQualityToolsDynamic,
                                      VisQualityToolsVR, VisQualityToolsGIStatic>;
// The empty last argument fills the variadic part of the macro; without it, pedantic builds warn
// about a missing variadic argument.
TYPED_TEST_SUITE(VisQualityToolsPresetTest, ToolsClasses, );

// Construction alone makes no preset: presets 6, 7 and 19 come into being in Initialize, which is
// not called here.
TYPED_TEST(VisQualityToolsPresetTest, NewObjectHoldsNoPreset) {
  // The fixture is a template, so its members depend on the type parameter and must be reached
  // through "this->".
  VisQualityData data = this->untouched;
  for (auto id : {VisQuality::PresetSettings, VisQuality::PresetCustom, VisQuality::PresetStored1,
                  VisQuality::PresetDefault}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(this->tools->GetPresetData(id, data, ""), 1);
    EXPECT_EQ(Dump(data), Dump(this->untouched));
    EXPECT_FALSE(this->tools->IsPresetDefined(id));
  }
  EXPECT_EQ(this->tools->GetGroupParams("").Size(), 0);
}

// ModifyPreset adds one entry to what it is given, the identifier text under the empty name.
// Comparing whole dumps also shows that no other entry was added, changed or lost.
TYPED_TEST(VisQualityToolsPresetTest, StoredPresetCarriesItsIdentifierText) {
  const VisQualityData d = Data({{"AAFactor", "4"}, {"Shadows", "true"}});
  EXPECT_EQ(this->tools->ModifyPreset(VisQuality::PresetStored1, d, ""), 0);

  VisQualityData got;
  EXPECT_EQ(this->tools->GetPresetData(VisQuality::PresetStored1, got, ""), 0);
  VisQualityData want = d;
  // The caller's record d has no such entry, so the expected record needs it added before the
  // comparison.
  want.SetValue("", VisQuality::Convert(VisQuality::PresetStored1));
  EXPECT_EQ(Dump(got), Dump(want));
  EXPECT_TRUE(this->tools->IsPresetDefined(VisQuality::PresetStored1));
}

// The fallback goes one way: a read under an override name may end at the base preset, but a base
// read does not look into the overrides. IsPresetDefined takes no override name and consults the
// base presets alone, hence false although "App" holds the preset.
TYPED_TEST(VisQualityToolsPresetTest, OverridePresetIsFoundUnderItsNameOnly) {
  this->tools->ModifyPreset(VisQuality::PresetHigh, this->d6, "App");
  VisQualityData got;
  EXPECT_EQ(this->tools->GetPresetData(VisQuality::PresetHigh, got, "App"), 0);
  EXPECT_EQ(Value(got, "Shadows"), "true");
  EXPECT_EQ(this->tools->GetPresetData(VisQuality::PresetHigh, got, ""), 1);
  EXPECT_FALSE(this->tools->IsPresetDefined(VisQuality::PresetHigh));
}

TYPED_TEST(VisQualityToolsPresetTest, SettingsAndCustomPresetsAreNeverRemoved) {
  this->tools->ModifyPreset(VisQuality::PresetSettings, this->d6, "");
  this->tools->ModifyPreset(VisQuality::PresetCustom, this->d7, "");
  this->tools->ModifyPreset(VisQuality::PresetStored1, this->d6, "");

  // The result 1 also stands for an absent preset, so the return value alone does not show that
  // the preset survived; the queries that follow do.
  EXPECT_EQ(this->tools->RemovePreset(VisQuality::PresetSettings), 1);
  EXPECT_EQ(this->tools->RemovePreset(VisQuality::PresetCustom), 1);
  EXPECT_TRUE(this->tools->IsPresetDefined(VisQuality::PresetSettings));
  VisQualityData got;
  EXPECT_EQ(this->tools->GetPresetData(VisQuality::PresetCustom, got, ""), 0);

  // An ordinary preset gives 0 the first time, when it is removed, and 1 the second time, when it
  // is already gone.
  EXPECT_EQ(this->tools->RemovePreset(VisQuality::PresetStored1), 0);
  EXPECT_EQ(this->tools->RemovePreset(VisQuality::PresetStored1), 1);
  EXPECT_FALSE(this->tools->IsPresetDefined(VisQuality::PresetStored1));
}

// With both presets stored and nothing in the settings store, a request for preset 7 is answered
// from preset 7 in a global-illumination mode and from preset 6 elsewhere, even though a preset 7
// exists there too.
TYPED_TEST(VisQualityToolsPresetTest, CustomPresetReadsSixOutsideGIAndSevenInGI) {
  this->tools->ModifyPreset(VisQuality::PresetSettings, this->d6, "");
  this->tools->ModifyPreset(VisQuality::PresetCustom, this->d7, "");

  VisQualityData got;
  EXPECT_EQ(this->tools->GetPresetData(VisQuality::PresetCustom, got, ""), 0);
  EXPECT_EQ(Value(got, "Shadows"), this->IsGI() ? "false" : "true");
  // The identifier text travels with the copied record, so a caller outside global illumination
  // who asks for the custom preset receives "Settings" as its identifier.
  EXPECT_EQ(Value(got, ""), this->IsGI() ? "Custom" : "Settings");
}

// Preset 6 stands in for preset 7 only outside global illumination. In a global-illumination mode
// the fallback is preset 7 itself, which is absent here, so the read gives 1 and the preset counts
// as undefined.
TYPED_TEST(VisQualityToolsPresetTest, CustomPresetWithOnlySixStored) {
  this->tools->ModifyPreset(VisQuality::PresetSettings, this->d6, "");

  VisQualityData got;
  EXPECT_EQ(this->tools->GetPresetData(VisQuality::PresetCustom, got, ""), this->IsGI() ? 1 : 0);
  EXPECT_EQ(this->tools->IsPresetDefined(VisQuality::PresetCustom), !this->IsGI());
}

TYPED_TEST(VisQualityToolsPresetTest, StoreCustomPresetWinsEvenWithAnEmptyList) {
  const VisQuality::RenderMode mode = this->tools->GetRenderMode();
  // Written straight to the store for the object's own mode; the preset list of the object stays
  // empty, so a successful read can come only from the store.
  VisQualityRepository::SetCustomPresetData(mode, VisQuality::PresetCustom,
                                            Data({{"SSAO", "true"}}));

  VisQualityData got = this->untouched;
  EXPECT_EQ(this->tools->GetPresetData(VisQuality::PresetCustom, got, ""), 0);
  EXPECT_EQ(Value(got, "SSAO"), "true");
  EXPECT_TRUE(this->tools->IsPresetDefined(VisQuality::PresetCustom));

  // Stored presets do not matter while the store holds the custom preset.
  this->tools->ModifyPreset(VisQuality::PresetSettings, this->d6, "");
  this->tools->ModifyPreset(VisQuality::PresetCustom, this->d7, "");
  VisQualityData again;
  this->tools->GetPresetData(VisQuality::PresetCustom, again, "");
  // There is no identifier entry in this dump: the record came from the store and did not pass
  // through ModifyPreset, which is what adds it.
  EXPECT_EQ(Dump(again), "SSAO=true;");
}

TYPED_TEST(VisQualityToolsPresetTest, CustomPresetOfAnotherModeIsIgnored) {
  // Picks a mode that is sure to differ from the object's own: dynamic for the static tools,
  // static for the rest.
  const VisQuality::RenderMode other = this->tools->GetRenderMode() == VisQuality::RenderModeStatic
                                           ? VisQuality::RenderModeDynamic
                                           : VisQuality::RenderModeStatic;
  VisQualityRepository::SetCustomPresetData(other, VisQuality::PresetCustom,
                                            Data({{"SSAO", "true"}}));
  VisQualityData got = this->untouched;
  EXPECT_EQ(this->tools->GetPresetData(VisQuality::PresetCustom, got, ""), 1);
  EXPECT_FALSE(this->tools->IsPresetDefined(VisQuality::PresetCustom));
}

// ---------------------------------------------------------------------------------------------
// Parameter queries and value checks, on the static tools.

class VisQualityToolsImplTest : public ::testing::Test {
 protected:
  // Same need as in the preset fixture: overrides left in the store by an earlier test would
  // change what ApplyOverrides gives.
  VisQualityToolsImplTest() { VisQualityRepository::Reset(); }

  VisQualityParamList& Params() { return tools->GetParamList(); }
  // Adds the definition directly to the parameter list, as the parser would. Note that the list
  // takes the group before the type, while this helper puts it last so that it can be left out.
  void Define(const char* name, VisQuality::ParamType type, const char* range = "",
              const char* group = "") {
    Params().Add(name, group, type, range, "");
  }

  Tools tools{new VisQualityToolsStatic};
};

TEST_F(VisQualityToolsImplTest, ParameterQueriesForwardToTheParameterList) {
  Define("Lighting", VisQuality::ParamTypeGroup);
  Define("Shadows", VisQuality::ParamTypeBool, "", "Lighting");
  Define("SSAO", VisQuality::ParamTypeBool, "", "Lighting");
  Params().Disable("SSAO");

  // Both calls must return the same object; if a copy came back, definitions added through
  // Params() would be lost.
  EXPECT_EQ(&tools->GetParamList(), &tools->GetParamList());
  // The empty group name lists the group parameter itself along with its members, in the order of
  // the definitions above.
  EXPECT_EQ(tools->GetGroupParams(""), (ZULListValZULUnicodeString{"Lighting", "Shadows", "SSAO"}));
  EXPECT_EQ(tools->GetGroupParams("Lighting"), (ZULListValZULUnicodeString{"Shadows", "SSAO"}));
  // An ordinary parameter used as a group name gives an empty list.
  EXPECT_EQ(tools->GetGroupParams("Shadows").Size(), 0);
  EXPECT_EQ(tools->GetParamGroup("Shadows"), "Lighting");
  EXPECT_EQ(tools->GetParamGroup("Undefined"), "");
  EXPECT_TRUE(tools->IsParamDisabled("SSAO"));
  EXPECT_FALSE(tools->IsParamDisabled("Shadows"));
  EXPECT_FALSE(tools->IsParamDisabled("Undefined"));
}

// The two "disable" or "hide" pairs collapse to one number each: what counts is whether the link
// has the "if not activated" form (2) or not (1). A mode value outside the listed ones falls to 0,
// as does an undefined name.
TEST_F(VisQualityToolsImplTest, DynamicLinkTypeByLinkMode) {
  static const struct {
    VisQualityParamList::ELinkMode mode;
    int type;
  } kCases[] = {
      {VisQualityParamList::NoLink, 0},
      {VisQualityParamList::LinkDisable, 1},
      {VisQualityParamList::LinkDisableIfNotActivated, 2},
      {VisQualityParamList::LinkHideAndStretch, 1},
      {VisQualityParamList::LinkHideIfNotActivated, 2},
      {static_cast<VisQualityParamList::ELinkMode>(9), 0},
  };
  Define("P", VisQuality::ParamTypeBool);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    // Linking again replaces the earlier mode, so one parameter can go through the cases in turn.
    Params().LinkDynamicToStaticParam("P", c.mode);
    EXPECT_EQ(tools->GetDynamicLinkType("P"), c.type);
  }
  EXPECT_EQ(tools->GetDynamicLinkType("Undefined"), 0);
}

// Booleans match without regard to case and keep their spelling, anything else becomes "false".
// Numbers move to the nearer bound: with 1-8, 12 becomes 8 and 0 becomes 1, while the unreadable
// "abc" becomes 1. With the bounds reversed, as in 8-1, the second one wins: 12, 5 and 0 all
// become 1. Enumerations match exactly, so "none" is replaced by the first choice, "None"; without
// choices any text passes. Sliders, texts, groups and undefined names are left as they are, even a
// slider value of 12 for 1-8.
TEST_F(VisQualityToolsImplTest, CheckParamValueByType) {
  Define("Flag", VisQuality::ParamTypeBool);
  Define("Count", VisQuality::ParamTypeInt, "1-8");
  Define("Inverted", VisQuality::ParamTypeInt, "8-1");
  Define("Scale", VisQuality::ParamTypeReal, "0.5-2");
  Define("InvertedScale", VisQuality::ParamTypeReal, "2-0.5");
  Define("Samples", VisQuality::ParamTypeEnum, "None;2;4;8");
  Define("Free", VisQuality::ParamTypeEnum);
  Define("Slider", VisQuality::ParamTypeIntSlider, "1-8");
  Define("Label", VisQuality::ParamTypeText);
  Define("Group", VisQuality::ParamTypeGroup);

  static const struct {
    const char* name;
    const char* value;  // null: the record holds no value
    bool corrected;
    const char* want;  // the value afterwards, "<absent>" when none
  } kCases[] = {
      {"Flag", "true", false, "true"},
      {"Flag", "TRUE", false, "TRUE"},
      {"Flag", "False", false, "False"},
      {"Flag", "Yes", true, "false"},
      {"Flag", "", true, "false"},
      {"Count", "5", false, "5"},
      {"Count", "1", false, "1"},
      {"Count", "8", false, "8"},
      {"Count", "12", true, "8"},
      {"Count", "0", true, "1"},
      {"Count", "abc", true, "1"},
      {"Inverted", "12", true, "1"},
      {"Inverted", "0", true, "1"},
      {"Inverted", "5", true, "1"},
      {"Scale", "1.5", false, "1.5"},
      {"Scale", "2", false, "2"},
      {"Scale", "3.25", true, "2"},
      {"Scale", "0.25", true, "0.5"},
      {"InvertedScale", "1", true, "0.5"},
      {"Samples", "4", false, "4"},
      {"Samples", "16", true, "None"},
      {"Samples", "none", true, "None"},
      {"Free", "anything", false, "anything"},
      {"Slider", "12", false, "12"},
      {"Label", "anything", false, "anything"},
      {"Group", "x", false, "x"},
      {"Undefined", "x", false, "x"},
      {"Count", nullptr, false, "<absent>"},
      {"Flag", nullptr, false, "<absent>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " = " + (c.value ? c.value : "<absent>"));
    VisQualityData data = Data({{"Other", "kept"}});
    if (c.value) data.SetValue(c.name, c.value);
    EXPECT_EQ(tools->CheckParamValue(data, c.name), c.corrected);
    // Value gives "<absent>" for a name the record lacks, so a check that created an entry for a
    // missing value would fail here.
    EXPECT_EQ(Value(data, c.name), c.want);
    EXPECT_EQ(Value(data, "Other"), "kept");
  }
}

// Runs in a fresh process (the parameter list keeps the decimal separator of its first use):
// under locale, a real value is read and its correction written with the locale's separator.
void ExpectRealCheckUnderLocale(const char* locale, const char* value, const char* want) {
  // setlocale returns null when the system lacks the locale. Exit code 2 keeps that setup problem
  // apart from a wrong result, which exits with 1.
  if (!std::setlocale(LC_ALL, locale)) {
    std::fprintf(stderr, "locale %s is missing (scripts/locale.sh makes it)\n", locale);
    std::exit(2);
  }
  // Must come after setlocale, since the first use of the parameter list fixes the separator for
  // the rest of the process.
  Tools tools(new VisQualityToolsStatic);
  // The range is written with a point under each locale; only the values in the record and the
  // corrected text follow the locale.
  tools->GetParamList().Add("Scale", "", VisQuality::ParamTypeReal, "0.5-2", "");
  VisQualityData data = Data({{"Scale", value}});
  const bool corrected = tools->CheckParamValue(data, "Scale");
  if (!corrected || Value(data, "Scale") != want) {
    std::fprintf(stderr, "%s gave %s\n", value, Value(data, "Scale").c_str());
    std::exit(1);
  }
  // The parent expects this process to end with code 0; simply returning would make the death test
  // fail.
  std::exit(0);
}

TEST(VisQualityToolsLocaleTest, RealValuesFollowTheLocaleSeparator) {
  // This style starts the test program anew for each child. A plain fork would inherit a separator
  // already fixed by an earlier test in the parent.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Under the German locale "0,25" is read as a quarter, below the range 0.5-2, and becomes "0,5".
  // "3,25" lies above it and becomes "2", which needs no separator.
  static const struct {
    const char* locale;
    const char* value;
    const char* want;
  } kCases[] = {
      {"C", "0.25", "0.5"},
      {"de_DE.UTF-8", "0,25", "0,5"},
      {"de_DE.UTF-8", "3,25", "2"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.value);
    // The last argument is a pattern for the child's error output; an empty one matches any
    // output, so only the exit code decides.
    EXPECT_EXIT(ExpectRealCheckUnderLocale(c.locale, c.value, c.want), ::testing::ExitedWithCode(0),
                "");
  }
}

// For an undefined name the value ends as the disabled value, "None" for AAFactor, and the result
// tells whether the record already held it; a holding rule makes the result true even when 8 was
// replaced. A name without a disabled value gets an empty text and counts as acceptable. For a
// defined name a holding rule skips the range check, so 12 stays in 1-8; when the rule fails, 12
// becomes 8 and the result is false.
TEST_F(VisQualityToolsImplTest, ApplyParamConditions) {
  static const struct {
    const char* label;
    const char* name;
    const char* rule;   // condition given for name, or null
    const char* value;  // value of name in the record, or null
    const char* mode;   // value of "Mode" in the record
    bool acceptable;
    const char* want;
  } kCases[] = {
      {"undefined, no rule, other value", "AAFactor", nullptr, "8", "On", false, "None"},
      {"undefined, no rule, disabled value", "AAFactor", nullptr, "None", "On", true, "None"},
      {"undefined, no rule, absent", "AAFactor", nullptr, nullptr, "On", false, "None"},
      {"undefined, rule holds", "AAFactor", "Mode=Off", "8", "Off", true, "None"},
      {"undefined, rule fails", "AAFactor", "Mode=Off", "8", "On", false, "None"},
      {"undefined, no disabled value, absent", "Unknown", nullptr, nullptr, "On", true, ""},
      {"defined, rule holds, out of range", "Count", "Mode=Off", "12", "Off", true, "12"},
      {"defined, rule fails, out of range", "Count", "Mode=Off", "12", "On", false, "8"},
      {"defined, no rule, in range", "Count", nullptr, "5", "On", true, "5"},
      {"defined, no rule, absent", "Count", nullptr, nullptr, "On", true, "<absent>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    // Rules are appended and stay with the object, so a shared one would carry "Mode=Off" from one
    // case into the later ones.
    Tools fresh(new VisQualityToolsStatic);
    fresh->GetParamList().Add("Count", "", VisQuality::ParamTypeInt, "1-8", "");
    if (c.rule) fresh->AddParamConditions(c.name, c.rule, VisQualityUI::ModifierDisable);
    VisQualityData data = Data({{"Mode", c.mode}});
    if (c.value) data.SetValue(c.name, c.value);

    EXPECT_EQ(fresh->ApplyParamConditions(data, c.name), c.acceptable);
    EXPECT_EQ(Value(data, c.name), c.want);
    // The parameter a rule reads must come through unchanged, or later rules that depend on it
    // would give other answers.
    EXPECT_EQ(Value(data, "Mode"), c.mode);
  }
}

// ---------------------------------------------------------------------------------------------
// Overrides, forced values and conditions.

class VisQualityToolsOverridesTest : public VisQualityToolsImplTest {
 protected:
  // Runs after the base constructor, so the store is already reset when the two definitions are
  // added.
  VisQualityToolsOverridesTest() {
    Define("Count", VisQuality::ParamTypeInt, "1-8");
    Define("Flag", VisQuality::ParamTypeBool);
  }
  // An override in the store has two halves, the list of overridden names and the record of their
  // values, both kept by render mode. Note that the two setters take the mode in opposite
  // positions.
  void StoreOverrides(VisQuality::RenderMode mode, const ZULListValZULUnicodeString& names,
                      Pairs values) {
    VisQualityRepository::SetOverrideParameters(names, mode);
    VisQualityRepository::SetOverrideData(mode, Data(values));
  }
};

// Count goes from 20 to 8 by the range check and then to 12 from the store, which is not checked
// again although it lies outside 1-8. Flag has no override and keeps its corrected value.
TEST_F(VisQualityToolsOverridesTest, ValuesAreCheckedBeforeTheStoreOverridesThem) {
  StoreOverrides(VisQuality::RenderModeStatic, {"Count"}, {{"Count", "12"}});
  VisQualityData data = Data({{"Count", "20"}, {"Flag", "Yes"}});
  tools->ApplyOverrides(data, "");
  EXPECT_EQ(Dump(data), "Count=12;Flag=false;");
}

// Shadows is both listed and valued, so it is added to a record that lacked it. "Listed" has no
// value and "Unlisted" is not in the name list, so neither appears. The Count override belongs to
// the dynamic mode and leaves the static tools at 5.
TEST_F(VisQualityToolsOverridesTest, StoreOverridesNeedBothANameAndAValue) {
  StoreOverrides(VisQuality::RenderModeStatic, {"Shadows", "Listed"},
                 {{"Shadows", "true"}, {"Unlisted", "x"}});
  StoreOverrides(VisQuality::RenderModeDynamic, {"Count"}, {{"Count", "3"}});
  VisQualityData data = Data({{"Count", "5"}});
  tools->ApplyOverrides(data, "");
  EXPECT_EQ(Dump(data), "Count=5;Shadows=true;");
}

// Count starts at 2, becomes 3 from the store, 6 from the values forced under the empty name and 7
// under "App". "Other" has no forced values of its own, so it stops at 6. Bloom is neither defined
// nor in the record, yet forcing it adds it.
TEST_F(VisQualityToolsOverridesTest, ForcedValuesWinInTheirOrder) {
  StoreOverrides(VisQuality::RenderModeStatic, {"Count", "Shadows"},
                 {{"Count", "3"}, {"Shadows", "true"}});
  tools->SetForcedParamValue("Count", "6", "");
  tools->SetForcedParamValue("Count", "7", "App");
  tools->SetForcedParamValue("Bloom", "true", "App");

  static const struct {
    const char* overrideName;
    const char* want;
  } kCases[] = {
      {"", "Count=6;Shadows=true;"},
      {"App", "Bloom=true;Count=7;Shadows=true;"},
      {"Other", "Count=6;Shadows=true;"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.overrideName);
    // ApplyOverrides edits the record in place, so each case needs its own; otherwise Bloom from
    // "App" would still be there for "Other".
    VisQualityData data = Data({{"Count", "2"}});
    tools->ApplyOverrides(data, c.overrideName);
    EXPECT_EQ(Dump(data), c.want);
  }
}

// Forced values are set after the range check, so 99 stays as given for a parameter limited to
// 1-8. The record starts empty, which shows that the value need not be there beforehand.
TEST_F(VisQualityToolsOverridesTest, ForcedValuesAreNotChecked) {
  tools->SetForcedParamValue("Count", "99", "");
  VisQualityData data;
  tools->ApplyOverrides(data, "");
  EXPECT_EQ(Value(data, "Count"), "99");
}

// The lookup answers for exactly one override name: Count under "Other" is empty although 6 is
// forced for the base, whereas ApplyOverrides would give 6 there. The second value given for Flag
// under "App" replaces the first.
TEST_F(VisQualityToolsOverridesTest, ForcedValueHasNoFallbackToTheBase) {
  tools->SetForcedParamValue("Count", "6", "");
  tools->SetForcedParamValue("Count", "7", "App");
  tools->SetForcedParamValue("Flag", "true", "App");
  tools->SetForcedParamValue("Flag", "false", "App");

  static const struct {
    const char* name;
    const char* overrideName;
    const char* want;
  } kCases[] = {
      {"Count", "", "6"},       {"Count", "App", "7"}, {"Count", "Other", ""},
      {"Flag", "App", "false"}, {"Flag", "", ""},      {"Undefined", "App", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " under " + c.overrideName);
    EXPECT_EQ(tools->GetForcedParamValue(c.name, c.overrideName), c.want);
  }
}

TEST_F(VisQualityToolsOverridesTest, EmptyForcedValueOutlivesTheToolsObject) {
  // Keeps the address, not a copy: the text returned for a missing value must not be a member of
  // the tools object, or the pointer would dangle after the reset below.
  const ZULUnicodeString* missing = &tools->GetForcedParamValue("Count", "App");
  tools.reset();
  EXPECT_EQ(*missing, "");
}

// Each name in the list gets its own copy of the rule, and a repeated name gets it twice. So A
// ends with one rule from the first call and two from the second, three in all, while B has one.
TEST_F(VisQualityToolsOverridesTest, AddParamConditionsSplitsTheNames) {
  tools->AddParamConditions("A;B", "Mode=Off", VisQualityUI::ModifierHide);
  tools->AddParamConditions("A;A", "Mode=Slow", VisQualityUI::ModifierDisable);

  // These stop the test on failure, because the pointers are dereferenced further down.
  ASSERT_NE(tools->GetParamConditions("A"), nullptr);
  ASSERT_NE(tools->GetParamConditions("B"), nullptr);
  // The joined text is not a name in its own right, and asking for a name without conditions gives
  // null rather than creating an empty list.
  EXPECT_EQ(tools->GetParamConditions("A;B"), nullptr);
  EXPECT_EQ(tools->GetParamConditions("C"), nullptr);

  const VisQualityParamConditionList& a = *tools->GetParamConditions("A");
  // Checked with a stopping assertion before the indexed reads below, which need three entries.
  ASSERT_EQ(a.Size(), 3u);
  EXPECT_EQ(a[0].modifier, VisQualityUI::ModifierHide);
  EXPECT_EQ(a[1].modifier, VisQualityUI::ModifierDisable);
  // The rule text is split at the equals sign, "Mode" into the parameter and "Slow" into the
  // value; index 2 is the copy made by the repeated name.
  EXPECT_EQ(a[2].conditions[0].value, "Slow");
  const VisQualityParamConditionList& b = *tools->GetParamConditions("B");
  ASSERT_EQ(b.Size(), 1u);
  EXPECT_EQ(b[0].conditions[0].param, "Mode");
}
}  // namespace
