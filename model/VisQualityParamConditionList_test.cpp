/*
 * Checks how condition texts are split into comparisons, when a list of rules holds for given
 * quality values, and that copies share nothing with their source. Two tables of cases drive the
 * parsing and the validation tests; the other tests build small lists by hand. Describe turns a
 * parsed rule back into bracketed text, so that blanks and empty names show up in a comparison,
 * and Rules builds a list from several texts.
 */
#include "VisQualityParamConditionList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The conditions of a record written as "[param]=[value]" or "[param]!=[value]".
std::vector<std::string> Describe(const VisQualityParamConditionList::ConditionList& record) {
  std::vector<std::string> described;
  for (const VisQualityParamConditionList::Condition& c : record.conditions) {
    // "?" makes an operator outside the two known ones fail the comparison visibly instead of
    // passing as "!=".
    const char* sign = c.op == VisQualityParamConditionList::Equal      ? "="
                       : c.op == VisQualityParamConditionList::NotEqual ? "!="
                                                                        : "?";
    described.push_back("[" + c.param.ToStdString() + "]" + sign + "[" + c.value.ToStdString() +
                        "]");
  }
  return described;
}

// Adds one rule per text, in order. All get the same modifier, which Validate does not read.
VisQualityParamConditionList Rules(const std::vector<const char*>& texts) {
  VisQualityParamConditionList list;
  for (const char* text : texts) list.AddConditions(text, VisQualityUI::ModifierDisable);
  return list;
}

TEST(VisQualityParamConditionListTest, ConditionTexts) {
  static const struct {
    const char* text;
    std::vector<std::string> want;
  } kCases[] = {
      {"", {}},
      {"A=1;B!=2", {"[A]=[1]", "[B]!=[2]"}},
      {"A=1!=2", {"[A=1]!=[2]"}},  // "!=" is searched first, over the whole part
      {"A==1", {"[A]=[=1]"}},
      {"A!==1", {"[A]!=[=1]"}},
      {"A=1=2", {"[A]=[1=2]"}},
      {"A!=1!=2", {"[A]!=[1!=2]"}},
      {"=x", {"[]=[x]"}},
      {"A=", {"[A]=[]"}},
      {"!=", {"[]!=[]"}},
      {"Flag", {}},
      {"A!1", {}},
      {";;A=1", {"[A]=[1]"}},
      {"A=1;", {"[A]=[1]"}},
      {";", {}},
      {"A=1;Flag;B=2", {"[A]=[1]", "[B]=[2]"}},
      {"A = 1", {"[A ]=[ 1]"}},
      {" A != 1 ", {"[ A ]!=[ 1 ]"}},
  };
  // Each text gets a fresh list and must add exactly one rule, even where no comparison is
  // expected.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    VisQualityParamConditionList list;
    list.AddConditions(c.text, VisQualityUI::ModifierHide);
    // Stops the test here on a wrong size, since list[0] below needs a rule to exist.
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(Describe(list[0]), c.want);
    EXPECT_EQ(list[0].modifier, VisQualityUI::ModifierHide);
  }
}

// Rules are alternatives, while the conditions inside one rule must hold together. With A=1 and
// B=3 the rule "A=1;B!=2" holds; with B=2 its second condition fails and, with no other rule, so
// does the list.
TEST(VisQualityParamConditionListTest, ValidateIsAnyRuleWithAllItsConditions) {
  static const struct {
    std::vector<const char*> texts;
    std::vector<std::pair<const char*, const char*>> values;
    bool want;
  } kCases[] = {
      {{}, {{"A", "1"}}, false},
      {{""}, {}, false},
      {{"Flag"}, {{"Flag", "true"}}, false},
      {{"A=1;B!=2"}, {{"A", "1"}, {"B", "3"}}, true},
      {{"A=1;B!=2"}, {{"A", "1"}, {"B", "2"}}, false},
      {{"A=1;B!=2"}, {{"A", "0"}, {"B", "3"}}, false},
      {{"A=1;B!=2"}, {{"A", "1"}}, true},  // a missing B compares as ""
      {{"A=1", "B=1"}, {{"A", "0"}, {"B", "1"}}, true},
      {{"A=1", "B=1"}, {{"A", "1"}, {"B", "0"}}, true},
      {{"A=1", "B=1"}, {{"A", "0"}, {"B", "0"}}, false},
      {{"", "A=1"}, {{"A", "1"}}, true},  // an empty rule does not spoil the others
      {{"A="}, {{"A", ""}}, true},
      {{"A="}, {}, true},
      {{"A="}, {{"A", "x"}}, false},
      {{"A!=1"}, {}, true},
      {{"A=1"}, {{"A", "1 "}}, false},  // values compare exactly
      {{"A = 1"}, {{"A", "1"}}, false},
      {{"A = 1"}, {{"A ", " 1"}}, true},
  };
  for (const auto& c : kCases) {
    VisQualityParamConditionList list = Rules(c.texts);
    VisQualityData data;
    ::testing::Message trace;
    // The rows have no names, so the trace spells out the rules and values of a failing one.
    for (const char* text : c.texts) trace << "\"" << text << "\" ";
    trace << "with";
    for (const auto& value : c.values) {
      data.SetValue(value.first, value.second);
      trace << " " << value.first << "=" << value.second;
    }
    SCOPED_TRACE(trace);
    EXPECT_EQ(list.Validate(data), c.want);
  }
}

TEST(VisQualityParamConditionListTest, RecordsKeepOrderAndModifier) {
  VisQualityParamConditionList list;
  EXPECT_EQ(list.Size(), 0u);
  list.AddConditions("X!=Y", VisQualityUI::ModifierDisable);
  ASSERT_EQ(list.Size(), 1u);
  ASSERT_EQ(list[0].conditions.size(), 1u);
  EXPECT_EQ(list[0].conditions[0].op, VisQualityParamConditionList::NotEqual);
  EXPECT_EQ(list[0].conditions[0].param, "X");
  EXPECT_EQ(list[0].conditions[0].value, "Y");
  // Pins the number behind ModifierDisable, which was passed in above.
  EXPECT_EQ(list[0].modifier, 1);

  // A modifier cast from a plain number must come back as given: the list neither checks nor maps
  // it.
  const auto other = static_cast<VisQualityUI::EModifier>(7);
  list.AddConditions("", other);
  list.AddConditions("A=1", VisQualityUI::ModifierHide);
  ASSERT_EQ(list.Size(), 3u);
  // The rule without conditions keeps its place and its modifier, so the rule after it is found at
  // index 2.
  EXPECT_EQ(list[1].modifier, other);
  EXPECT_THAT(list[1].conditions, IsEmpty());
  EXPECT_EQ(list[2].modifier, VisQualityUI::ModifierHide);
  EXPECT_THAT(Describe(list[2]), ElementsAre("[A]=[1]"));
}

TEST(VisQualityParamConditionListTest, CopyIsIndependentOfItsSource) {
  VisQualityParamConditionList source = Rules({"A=1"});
  VisQualityParamConditionList copied(source);
  // Starts with two rules of its own, so the size of 1 after the assignment shows that they were
  // replaced, not added to.
  VisQualityParamConditionList assigned = Rules({"B=1", "C=1"});
  assigned = source;
  ASSERT_EQ(copied.Size(), 1u);
  ASSERT_EQ(assigned.Size(), 1u);
  EXPECT_THAT(Describe(copied[0]), ElementsAre("[A]=[1]"));
  EXPECT_THAT(Describe(assigned[0]), ElementsAre("[A]=[1]"));
  EXPECT_EQ(assigned[0].modifier, VisQualityUI::ModifierDisable);

  // Growing the source must not reach either copy.
  source.AddConditions("B=2", VisQualityUI::ModifierHide);
  EXPECT_EQ(copied.Size(), 1u);
  EXPECT_EQ(assigned.Size(), 1u);

  // The other direction: each copy grows by a different rule, and the source must keep just its
  // own two.
  copied.AddConditions("C=3", VisQualityUI::ModifierHide);
  assigned.AddConditions("D=4", VisQualityUI::ModifierHide);
  ASSERT_EQ(source.Size(), 2u);
  EXPECT_THAT(Describe(source[1]), ElementsAre("[B]=[2]"));

  // Only copied has the rule "C=3". For source, A and B are missing and compare as "", so neither
  // "A=1" nor "B=2" holds.
  VisQualityData data;
  data.SetValue("C", "3");
  EXPECT_TRUE(copied.Validate(data));
  EXPECT_FALSE(source.Validate(data));
}

TEST(VisQualityParamConditionListTest, SelfAssignmentKeepsTheRecords) {
  VisQualityParamConditionList list = Rules({"A=1;B!=2", "C=3"});
  // The reference leads to the same object, so operator= receives its own list as the argument and
  // takes the branch that copies nothing.
  const VisQualityParamConditionList& same = list;
  VisQualityParamConditionList& result = (list = same);
  // The operator must return the list itself, not a copy.
  EXPECT_EQ(&result, &list);
  ASSERT_EQ(list.Size(), 2u);
  EXPECT_THAT(Describe(list[0]), ElementsAre("[A]=[1]", "[B]!=[2]"));
  EXPECT_THAT(Describe(list[1]), ElementsAre("[C]=[3]"));
}

}  // namespace
