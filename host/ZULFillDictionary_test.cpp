/*
 * Runs registration, creation and removal through the public calls, with two factories that answer
 * the addresses of two global integers, so a test tells from the pointer alone which factory ran.
 * Tests that expect a successful registration take it back before they end, so nothing stays in
 * the shared dictionary.
 */
#include "ZULFillDictionary.h"

#include <gtest/gtest.h>

namespace {
int g_first;
int g_second;

// Answers null for any argument but null, so the first test fails if Create passes anything else.
void* CreateFirst(void* argument) { return argument ? nullptr : &g_first; }
void* CreateSecond(void*) { return &g_second; }

// Each test uses its own class names, so the process-wide dictionary needs no reset.
TEST(ZULFillDictionaryTest, CreatesARegisteredNameWithANullArgument) {
  EXPECT_EQ(ZULFillDictionary::Register("DictTestCreate", CreateFirst), 0);
  EXPECT_EQ(ZULFillDictionary::Create("DictTestCreate"), &g_first);
  ZULFillDictionary::Unregister("DictTestCreate", CreateFirst);
}

TEST(ZULFillDictionaryTest, UnknownAndNullNamesGiveNull) {
  EXPECT_EQ(ZULFillDictionary::Create("DictTestNeverRegistered"), nullptr);
  EXPECT_EQ(ZULFillDictionary::Create(nullptr), nullptr);
}

TEST(ZULFillDictionaryTest, RefusesANullNameOrFactory) {
  EXPECT_EQ(ZULFillDictionary::Register(nullptr, CreateFirst), 1);
  EXPECT_EQ(ZULFillDictionary::Register("DictTestNullFactory", nullptr), 1);
  // The refused call must not have left an entry for the name.
  EXPECT_EQ(ZULFillDictionary::Create("DictTestNullFactory"), nullptr);
}

TEST(ZULFillDictionaryTest, UnregisteredNameIsNoLongerCreated) {
  ZULFillDictionary::Register("DictTestUnload", CreateFirst);
  ZULFillDictionary::Unregister("DictTestUnload", CreateFirst);
  EXPECT_EQ(ZULFillDictionary::Create("DictTestUnload"), nullptr);
}

TEST(ZULFillDictionaryTest, UnregisterKeepsALaterRegistrationOfTheName) {
  ZULFillDictionary::Register("DictTestReplace", CreateFirst);
  ZULFillDictionary::Register("DictTestReplace", CreateSecond);
  EXPECT_EQ(ZULFillDictionary::Create("DictTestReplace"), &g_second);

  ZULFillDictionary::Unregister("DictTestReplace", CreateFirst);
  // CreateFirst is no longer the stored factory, so the call above changes nothing.
  EXPECT_EQ(ZULFillDictionary::Create("DictTestReplace"), &g_second);

  ZULFillDictionary::Unregister("DictTestReplace", CreateSecond);
  EXPECT_EQ(ZULFillDictionary::Create("DictTestReplace"), nullptr);
}
}  // namespace
