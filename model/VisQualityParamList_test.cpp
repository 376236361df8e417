/*
 * Checks the parameter list through its public methods: how range texts are read, what a
 * redefinition keeps or drops, and what undefined names answer. The fixture gives each test a new
 * list, while enumeration display texts are reached through static calls outside it, so the tests
 * that check them use parameter names of their own. The locale test runs its checks in child
 * processes, because the locale belongs to the whole process. Tables drive the cases that differ
 * only in input, with a trace to name the failing row.
 */
#include "VisQualityParamList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "VisQualityNLSServices.h"
#include "ZULMsgCatalog.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The texts of a list, for readable expectations.
std::vector<std::string> Items(const ZULListValZULUnicodeString& list) {
  std::vector<std::string> items;
  for (const ZULUnicodeString& item : list) items.push_back(item.ToStdString());
  return items;
}

// Lets the tables give types as plain numbers.
VisQuality::ParamType Type(int value) { return static_cast<VisQuality::ParamType>(value); }

class VisQualityParamListTest : public ::testing::Test {
 protected:
  // No catalog can be found, so every enumeration value is its own display text.
  VisQualityParamListTest() {
    // The variable goes first, so that a catalog search made after the reset no longer sees it.
    // The change holds for the whole process and is not undone.
    unsetenv("ZULMsgCatalogPath");
    ZULMsgCatalog::Reset();
  }

  VisQualityParamList list;
};

// The bounds that a range text gives, read once as range and once as soft range: the pair that
// is not read stays 0 in both forms.
TEST_F(VisQualityParamListTest, RangeTextsByType) {
  static const struct {
    int type;
    const char* text;
    int intMin, intMax;       // GetRange / GetSoftRange with int&
    double realMin, realMax;  // GetRange / GetSoftRange with double&
  } kCases[] = {
      {2, "0-100", 0, 100, 0.0, 100.0},
      {6, "10-50", 10, 50, 10.0, 50.0},
      {2, "5", 0, 0, 0.0, 0.0},
      {2, "1-2-3", 0, 0, 0.0, 0.0},
      {2, "", 0, 0, 0.0, 0.0},
      {2, "-5-10", 0, 0, 0.0, 0.0},  // leading minus sign: three pieces
      {2, "7-", 0, 0, 0.0, 0.0},     // trailing separator: one piece
      {2, "3-7-", 3, 7, 3.0, 7.0},   // a separator that ends the text adds no piece
      {2, "3-7--", 0, 0, 0.0, 0.0},  // ... but the one before it does: three pieces
      {2, "--", 0, 0, 0.0, 0.0},     // two empty pieces
      {2, "-7", 0, 7, 0.0, 7.0},     // an empty first bound converts to nothing: 0 to 7
      {2, "a-9", 0, 9, 0.0, 9.0},    // a bound that does not convert stays 0
      {2, " 3- 7", 3, 7, 3.0, 7.0},  // leading blanks are skipped by the conversion
      {3, "0.25-4", 0, 0, 0.25, 4.0},
      {8, "1.5-2.5", 0, 0, 1.5, 2.5},
      {3, "1e-5", 0, 0, 1.0, 5.0},  // the dash splits an exponent too
      {9, "0-100", 0, 0, 0.0, 100.0},
      {3, "5", 0, 0, 0.0, 0.0},
      {3, "1-2-3", 0, 0, 0.0, 0.0},
      {3, "", 0, 0, 0.0, 0.0},
      {1, "1-2", 0, 0, 0.0, 0.0},
      {5, "1-2", 0, 0, 0.0, 0.0},
      {7, "1-2", 0, 0, 0.0, 0.0},
      {10, "1-2", 0, 0, 0.0, 0.0},
  };
  for (const auto& c : kCases) {
    // Each row runs twice, with its text as range and then as soft range, the other text being
    // empty.
    for (bool soft : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << "type " << c.type << " text \"" << c.text << "\"" << (soft ? " soft" : ""));
      // The same name is redefined on each pass, so a row that expects 0 also shows that no bound
      // is left over from the row before: "5" comes right after "10-50".
      ASSERT_EQ(list.Add("P", "", Type(c.type), soft ? "" : c.text, soft ? c.text : ""), 0);
      // Start at -1, since a query that wrote nothing would otherwise look like one that answered
      // 0.
      int iMin = -1, iMax = -1, iSoftMin = -1, iSoftMax = -1;
      double dMin = -1, dMax = -1, dSoftMin = -1, dSoftMax = -1;
      list.GetRange("P", iMin, iMax);
      list.GetRange("P", dMin, dMax);
      list.GetSoftRange("P", iSoftMin, iSoftMax);
      list.GetSoftRange("P", dSoftMin, dSoftMax);
      EXPECT_EQ(soft ? iSoftMin : iMin, c.intMin);
      EXPECT_EQ(soft ? iSoftMax : iMax, c.intMax);
      EXPECT_DOUBLE_EQ(soft ? dSoftMin : dMin, c.realMin);
      EXPECT_DOUBLE_EQ(soft ? dSoftMax : dMax, c.realMax);
      // The pair that got the empty text must be 0, which shows that the two readings do not write
      // into each other's fields.
      EXPECT_EQ(soft ? iMin : iSoftMin, 0);
      EXPECT_EQ(soft ? iMax : iSoftMax, 0);
      EXPECT_EQ(soft ? dMin : dSoftMin, 0.0);
      EXPECT_EQ(soft ? dMax : dSoftMax, 0.0);
    }
  }
}

// Checks, in a fresh process, that real bounds written with "." are read right under each locale
// in turn, the separator being asked at each reading; exits 0 when they are, 1 when not, and 2
// when a locale is missing.
void ExpectRealRangesUnderLocales(const std::vector<const char*>& locales) {
  for (const char* locale : locales) {
    if (!std::setlocale(LC_ALL, locale)) {
      std::fprintf(stderr, "locale %s is missing (scripts/locale.sh makes it)\n", locale);
      // Any exit code but 0 fails the calling test; the message on stderr tells a missing locale
      // from a wrong reading.
      std::exit(2);
    }
    // A new list for each locale, so only a separator remembered outside the list could carry over
    // from the previous turn.
    VisQualityParamList params;
    // The upper bound "4" has no separator and must come through unchanged next to three bounds
    // that have one.
    params.Add("R", "", VisQuality::ParamTypeReal, "0.25-4", "0.1-0.9");
    double min = 0, max = 0, softMin = 0, softMax = 0;
    params.GetRange("R", min, max);
    params.GetSoftRange("R", softMin, softMax);
    // Compared exactly: a wrong separator is no rounding matter, as the conversion would stop
    // after the "0" of "0.25" and give 0.
    if (min != 0.25 || max != 4.0 || softMin != 0.1 || softMax != 0.9) {
      std::fprintf(stderr, "%s: read %g-%g and soft %g-%g\n", locale, min, max, softMin, softMax);
      std::exit(1);
    }
  }
  // Leaves the child process explicitly, because the calling test expects an exit and would fail
  // on a plain return.
  std::exit(0);
}

TEST(VisQualityParamListLocaleTest, RealBoundsReadWithTheSeparatorOfTheLocaleAtEachReading) {
  // This style runs the test binary again for each death test instead of only forking, so the
  // child starts with fresh static state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pairs switch locale inside one process, in both directions. A separator kept from the
  // first reading would fail there: a remembered "," would turn "0.25" into "0,25", which the C
  // locale reads as 0.
  const std::vector<std::vector<const char*>> kCases = {
      {"C"}, {"de_DE.UTF-8"}, {"de_DE.UTF-8", "C"}, {"C", "de_DE.UTF-8"}};
  for (const auto& locales : kCases) {
    SCOPED_TRACE(std::string(locales.front()) + " first of " + std::to_string(locales.size()));
    // The statement runs in the child, so neither its setlocale nor its exit touches the process
    // of the other tests.
    EXPECT_EXIT(ExpectRealRangesUnderLocales(locales), ::testing::ExitedWithCode(0), "");
  }
}

TEST_F(VisQualityParamListTest, AddWithTypeZeroIsRefused) {
  // A first entry makes the later list check telling: the refused name must be missing beside one
  // that is present.
  ASSERT_EQ(list.Add("A", "", VisQuality::ParamTypeInt, "1-2", ""), 0);
  EXPECT_EQ(list.Add("P", "G1", VisQuality::ParamTypeNone, "0-100", ""), 1);
  EXPECT_EQ(list.GetType("P"), VisQuality::ParamTypeNone);
  EXPECT_THAT(Items(list.GetList("")), ElementsAre("A"));
  EXPECT_THAT(Items(list.GetList("G1")), IsEmpty());
  EXPECT_EQ(list.GetGroup("P"), "");

  // A defined name keeps its definition.
  EXPECT_EQ(list.Add("A", "", VisQuality::ParamTypeNone, "", ""), 1);
  // The upper bound 2 can only come from the first "1-2", so the refused call did not reset the
  // entry.
  int min = 0, max = 0;
  list.GetRange("A", min, max);
  EXPECT_EQ(list.GetType("A"), VisQuality::ParamTypeInt);
  EXPECT_EQ(max, 2);
}

TEST_F(VisQualityParamListTest, GroupsAndListsKeepTheOrderOfFirstAddition) {
  // Groups are added like parameters and so take their own places in the list of all names. What
  // makes a group list is a member naming the group: P and R create and fill the one of G1, while
  // G2 has none.
  list.Add("G1", "", VisQuality::ParamTypeGroup, "", "");
  list.Add("P", "G1", VisQuality::ParamTypeInt, "0-100", "10-50");
  list.Add("Q", "", VisQuality::ParamTypeBool, "", "");
  list.Add("R", "G1", VisQuality::ParamTypeReal, "", "");
  list.Add("G2", "", VisQuality::ParamTypeGroup, "", "");

  EXPECT_THAT(Items(list.GetList("")), ElementsAre("G1", "P", "Q", "R", "G2"));
  EXPECT_THAT(Items(list.GetList("G1")), ElementsAre("P", "R"));
  EXPECT_THAT(Items(list.GetList("G2")), IsEmpty());       // group without members
  EXPECT_THAT(Items(list.GetList("P")), IsEmpty());        // parameter that is no group
  EXPECT_THAT(Items(list.GetList("Unknown")), IsEmpty());  // key never used
  EXPECT_EQ(list.GetGroup("P"), "G1");
  EXPECT_EQ(list.GetGroup("Q"), "");
  EXPECT_EQ(list.GetGroup("G1"), "");
  EXPECT_FALSE(list.IsGroupExpanded("G1"));
}

TEST_F(VisQualityParamListTest, RedefinitionKeepsPlacesAndDropsTheOldDefinition) {
  // Both ranges and all five marks get values other than their defaults, so that any field the
  // redefinition failed to reset would show below.
  list.Add("P", "G1", VisQuality::ParamTypeInt, "0-100", "10-50");
  list.Add("G2", "", VisQuality::ParamTypeGroup, "", "");
  list.Disable("P");
  list.Hide("P");
  list.ExpandGroup("P", true);
  list.MergeRangeWithPresets("P", true);
  list.LinkDynamicToStaticParam("P", VisQualityParamList::LinkHideAndStretch);

  // Type, group and texts all differ from the first call; the type must change and the group must
  // not.
  ASSERT_EQ(list.Add("P", "G2", VisQuality::ParamTypeReal, "", ""), 0);

  EXPECT_EQ(list.GetType("P"), VisQuality::ParamTypeReal);
  // Started at -1 so that the zeros checked below must have been written by the queries.
  int iMin = -1, iMax = -1, iSoftMin = -1, iSoftMax = -1;
  double dMin = -1, dMax = -1;
  list.GetRange("P", iMin, iMax);
  list.GetSoftRange("P", iSoftMin, iSoftMax);
  list.GetRange("P", dMin, dMax);
  EXPECT_EQ(iMin, 0);
  EXPECT_EQ(iMax, 0);
  EXPECT_EQ(iSoftMin, 0);
  EXPECT_EQ(iSoftMax, 0);
  EXPECT_EQ(dMax, 0.0);
  EXPECT_FALSE(list.IsDisabled("P"));
  EXPECT_FALSE(list.IsHidden("P"));
  EXPECT_FALSE(list.IsGroupExpanded("P"));
  EXPECT_FALSE(list.IsRangeMergedWithPresets("P"));
  EXPECT_EQ(list.GetDynamicLinkedToStaticMode("P"), VisQualityParamList::NoLink);

  // The "G2" of the second call is ignored: P stays a member of G1, keeps its first place and does
  // not appear in the list of G2.
  EXPECT_EQ(list.GetGroup("P"), "G1");
  EXPECT_THAT(Items(list.GetList("")), ElementsAre("P", "G2"));
  EXPECT_THAT(Items(list.GetList("G1")), ElementsAre("P"));
  EXPECT_THAT(Items(list.GetList("G2")), IsEmpty());
}

TEST_F(VisQualityParamListTest, RedefinedEnumerationLosesItsValues) {
  list.Add("E", "", VisQuality::ParamTypeEnum, "Low;High", "");
  // Add replaces the values instead of appending to them, so "Low" and "High" must be gone. The
  // third definition, with an empty text, must leave none.
  list.Add("E", "", VisQuality::ParamTypeEnum, "Ultra", "");
  EXPECT_THAT(Items(list.GetEnumValues("E")), ElementsAre("Ultra"));
  list.Add("E", "", VisQuality::ParamTypeEnum, "", "");
  EXPECT_THAT(Items(list.GetEnumValues("E")), IsEmpty());
}

TEST_F(VisQualityParamListTest, MarksAreSetPerName) {
  list.Add("P", "", VisQuality::ParamTypeInt, "", "");
  // Q gets no mark at all and shows that the marks of P do not spread to other entries.
  list.Add("Q", "", VisQuality::ParamTypeInt, "", "");
  EXPECT_EQ(list.Disable("P"), 0);
  EXPECT_EQ(list.Hide("P"), 0);
  EXPECT_EQ(list.MergeRangeWithPresets("P", true), 0);
  EXPECT_EQ(list.ExpandGroup("P", true), 0);
  EXPECT_TRUE(list.IsDisabled("P"));
  EXPECT_TRUE(list.IsHidden("P"));
  EXPECT_TRUE(list.IsRangeMergedWithPresets("P"));
  EXPECT_TRUE(list.IsGroupExpanded("P"));
  EXPECT_FALSE(list.IsDisabled("Q"));
  EXPECT_FALSE(list.IsHidden("Q"));
  EXPECT_FALSE(list.IsRangeMergedWithPresets("Q"));
  EXPECT_FALSE(list.IsGroupExpanded("Q"));

  // Only these two marks take a flag and can be cleared by their own method; Disable and Hide can
  // only set theirs, and a redefinition is what resets them.
  EXPECT_EQ(list.ExpandGroup("P", false), 0);
  EXPECT_EQ(list.MergeRangeWithPresets("P", false), 0);
  EXPECT_FALSE(list.IsGroupExpanded("P"));
  EXPECT_FALSE(list.IsRangeMergedWithPresets("P"));
}

TEST_F(VisQualityParamListTest, LinkModesAreStoredAsGiven) {
  list.Add("P", "", VisQuality::ParamTypeBool, "", "");
  EXPECT_EQ(list.GetDynamicLinkedToStaticMode("P"), VisQualityParamList::NoLink);
  // Ends with NoLink, so the loop also shows that a link can be taken back.
  for (VisQualityParamList::ELinkMode mode :
       {VisQualityParamList::LinkDisable, VisQualityParamList::LinkDisableIfNotActivated,
        VisQualityParamList::LinkHideAndStretch, VisQualityParamList::LinkHideIfNotActivated,
        VisQualityParamList::NoLink}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(list.LinkDynamicToStaticParam("P", mode), 0);
    EXPECT_EQ(list.GetDynamicLinkedToStaticMode("P"), mode);
  }
}

TEST_F(VisQualityParamListTest, ModifiersRefuseAnUndefinedName) {
  // Defined so that the list is not empty: the check in the loop must find P alone, which shows
  // that a refused modifier does not create X.
  list.Add("P", "", VisQuality::ParamTypeInt, "1-2", "");
  // The lambdas take the list as an argument and capture nothing, because the table is static
  // while the list belongs to one fixture object.
  static const struct {
    const char* name;
    std::function<int(VisQualityParamList&)> modify;
  } kCases[] = {
      {"Disable", [](VisQualityParamList& l) { return l.Disable("X"); }},
      {"Hide", [](VisQualityParamList& l) { return l.Hide("X"); }},
      {"ExpandGroup", [](VisQualityParamList& l) { return l.ExpandGroup("X", true); }},
      {"LinkDynamicToStaticParam",
       [](VisQualityParamList& l) {
         return l.LinkDynamicToStaticParam("X", VisQualityParamList::LinkDisable);
       }},
      {"MergeRangeWithPresets",
       [](VisQualityParamList& l) { return l.MergeRangeWithPresets("X", true); }},
      {"ModifyRange", [](VisQualityParamList& l) { return l.ModifyRange("X", "3-4", true); }},
      {"ModifySoftRange",
       [](VisQualityParamList& l) { return l.ModifySoftRange("X", "3-4", true); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.modify(list), 1);
    EXPECT_EQ(list.GetType("X"), VisQuality::ParamTypeNone);
    EXPECT_THAT(Items(list.GetList("")), ElementsAre("P"));
  }
}

TEST_F(VisQualityParamListTest, ModifyRangeAndSoftRangeOfANumber) {
  list.Add("P", "", VisQuality::ParamTypeIntSlider, "0-10", "2-8");
  // With override false the new bounds still replace 0-10, since the flag has no effect on
  // numbers.
  EXPECT_EQ(list.ModifyRange("P", "3-4", false), 0);
  // A single piece is no range, yet the call succeeds: the name is defined, and 2-8 is wiped to 0
  // and 0.
  EXPECT_EQ(list.ModifySoftRange("P", "5", false), 0);
  int min = 0, max = 0, softMin = -1, softMax = -1;
  list.GetRange("P", min, max);
  list.GetSoftRange("P", softMin, softMax);
  EXPECT_EQ(min, 3);
  EXPECT_EQ(max, 4);
  EXPECT_EQ(softMin, 0);
  EXPECT_EQ(softMax, 0);
}

TEST_F(VisQualityParamListTest, EnumerationValuesReplacedOrAppended) {
  static const struct {
    const char* text;
    bool override;
    std::vector<std::string> want;
  } kCases[] = {
      {"Ultra", false, {"Low", "Medium", "High", "Ultra"}},
      {"Ultra", true, {"Ultra"}},
      {"Low;Ultra", false, {"Low", "Medium", "High", "Low", "Ultra"}},
      {"", true, {}},
      {"", false, {"Low", "Medium", "High"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\" override " << c.override);
    // Redefining E at each row brings back the same three values, so the rows do not depend on
    // their order. Appending keeps duplicates, as the second "Low" shows, and an empty text clears
    // the values only when override is true.
    list.Add("E", "", VisQuality::ParamTypeEnum, "Low;Medium;High", "");
    EXPECT_EQ(list.ModifyRange("E", c.text, c.override), 0);
    EXPECT_EQ(Items(list.GetEnumValues("E")), c.want);
  }
}

TEST_F(VisQualityParamListTest, EnumerationHasNoSoftRange) {
  // The soft text of an enumeration is ignored by Add, and below by ModifySoftRange too, which
  // still returns 0 because the name is defined.
  list.Add("E", "", VisQuality::ParamTypeEnum, "Low;Medium;High", "Ultra");
  EXPECT_THAT(Items(list.GetEnumValues("E")), ElementsAre("Low", "Medium", "High"));
  EXPECT_EQ(list.ModifySoftRange("E", "Ultra", true), 0);
  EXPECT_THAT(Items(list.GetEnumValues("E")), ElementsAre("Low", "Medium", "High"));
}

TEST_F(VisQualityParamListTest, EnumerationPiecesKeptAndRegisteredAsSplit) {
  // The split trims nothing and drops nothing but the end: the blank before "Medium", the empty
  // piece between two ";" and the repeated "Low" stay, while the ";" that ends the text adds no
  // piece.
  list.Add("ListTestEnum", "", VisQuality::ParamTypeEnum, "Low; Medium;;Low;", "");
  EXPECT_THAT(Items(list.GetEnumValues("ListTestEnum")), ElementsAre("Low", " Medium", "", "Low"));
  for (const char* value : {"Low", " Medium", ""}) {
    SCOPED_TRACE(value);
    // With no catalog the display text equals the value, so the lookup must give the same string
    // in both directions.
    EXPECT_EQ(VisQualityNLSServices::GetParamNLSValue("ListTestEnum", value), value);
    EXPECT_EQ(VisQualityNLSServices::GetParamValue("ListTestEnum", value), value);
  }
  // Values of a number type are not enumeration values.
  list.Add("ListTestInt", "", VisQuality::ParamTypeInt, "Low", "");
  // Goes to the numeric reader, which finds no dash and sets both bounds to 0, so "High" is never
  // registered for this name.
  list.ModifyRange("ListTestInt", "High", false);
  EXPECT_THAT(Items(list.GetEnumValues("ListTestInt")), IsEmpty());
  EXPECT_EQ(VisQualityNLSServices::GetParamNLSValue("ListTestInt", "High"), "");
}

TEST_F(VisQualityParamListTest, ModifyRangeAddsRegisteredEnumerationValues) {
  list.Add("ListTestAdded", "", VisQuality::ParamTypeEnum, "Low", "");
  // Appending must register the new value as well as store it; the check asks for the display
  // text, not for the list.
  list.ModifyRange("ListTestAdded", "Ultra", false);
  EXPECT_EQ(VisQualityNLSServices::GetParamNLSValue("ListTestAdded", "Ultra"), "Ultra");
}

TEST_F(VisQualityParamListTest, UndefinedNameAnswersDefaultsAndLeavesOutputs) {
  list.Add("P", "G1", VisQuality::ParamTypeInt, "1-2", "1-2");
  EXPECT_EQ(list.GetType("X"), VisQuality::ParamTypeNone);
  EXPECT_EQ(list.GetDynamicLinkedToStaticMode("X"), VisQualityParamList::NoLink);
  EXPECT_THAT(Items(list.GetEnumValues("X")), IsEmpty());
  EXPECT_EQ(list.GetGroup("X"), "");
  EXPECT_EQ(list.GetRangeShortHelp("X"), "");
  EXPECT_FALSE(list.IsDisabled("X"));
  EXPECT_FALSE(list.IsHidden("X"));
  EXPECT_FALSE(list.IsGroupExpanded("X"));
  EXPECT_FALSE(list.IsRangeMergedWithPresets("X"));

  // Values that no query would write by itself, different for min and max, so that any write to an
  // output would show.
  int iMin = 7, iMax = 8, iSoftMin = 7, iSoftMax = 8;
  double dMin = 7.5, dMax = 8.5, dSoftMin = 7.5, dSoftMax = 8.5;
  list.GetRange("X", iMin, iMax);
  list.GetSoftRange("X", iSoftMin, iSoftMax);
  list.GetRange("X", dMin, dMax);
  list.GetSoftRange("X", dSoftMin, dSoftMax);
  EXPECT_EQ(iMin, 7);
  EXPECT_EQ(iMax, 8);
  EXPECT_EQ(iSoftMin, 7);
  EXPECT_EQ(iSoftMax, 8);
  EXPECT_EQ(dMin, 7.5);
  EXPECT_EQ(dMax, 8.5);
  EXPECT_EQ(dSoftMin, 7.5);
  EXPECT_EQ(dSoftMax, 8.5);
}

TEST_F(VisQualityParamListTest, EmptyAnswersOutliveTheList) {
  // Pointers, since references could not be set inside the block and read after it.
  const ZULListValZULUnicodeString* values;
  const ZULListValZULUnicodeString* members;
  const ZULUnicodeString* group;
  const ZULUnicodeString* help;
  {
    VisQualityParamList other;
    values = &other.GetEnumValues("X");
    members = &other.GetList("X");
    group = &other.GetGroup("X");
    help = &other.GetRangeShortHelp("X");
  }
  // Filling another list after the first is gone must not put anything into the shared empty
  // answers.
  list.Add("E", "", VisQuality::ParamTypeEnum, "Low", "");
  EXPECT_EQ(values->Size(), 0);
  EXPECT_EQ(members->Size(), 0);
  EXPECT_EQ(*group, "");
  EXPECT_EQ(*help, "");
  // The same address from two different lists shows that the empty answer is one shared object and
  // not a member of either.
  EXPECT_EQ(&list.GetEnumValues("X"), values);
  EXPECT_EQ(&list.GetList("X"), members);
}

TEST_F(VisQualityParamListTest, RangeShortHelpIsAlwaysEmpty) {
  // One numeric type and one enumeration, to cover both ways of reading a range text; neither
  // writes the help text.
  list.Add("P", "", VisQuality::ParamTypeReal, "0.5-1", "");
  list.Add("E", "", VisQuality::ParamTypeEnum, "A;B", "");
  EXPECT_EQ(list.GetRangeShortHelp("P"), "");
  EXPECT_EQ(list.GetRangeShortHelp("E"), "");
}

}  // namespace
