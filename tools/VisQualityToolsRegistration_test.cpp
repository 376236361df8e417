/*
 * Runs one table of four tools classes through creation, class queries and release, then checks
 * the registration object that makes a class name creatable. Objects come either by name from the
 * class dictionary or straight from their factory; in both cases they arrive as void* and are
 * owned by the test until Release. The last tests use names of their own, so that they leave the
 * entries of the real classes alone.
 */
#include "VisQualityClassRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VisQualityRepository.h"
#include "VisQualityToolsDynamic.h"
#include "VisQualityToolsGIStatic.h"
#include "VisQualityToolsStatic.h"
#include "VisQualityToolsVR.h"
#include "ZULCallbackManager.h"
#include "ZULFillDictionary.h"

namespace {
// One row per creatable class. The order of kindOf matters, because the parent chain is compared
// with it step by step; notKindOf is only a selection.
struct ToolsClass {
  const char* className;
  ZULFillDictionary::Factory factory;
  const char* commandName;
  VisQuality::RenderMode mode;
  std::vector<const char*> kindOf;     // its bases, nearest first
  std::vector<const char*> notKindOf;  // related classes it is no kind of
};

// Shows a case by its class name: printed byte by byte, its padding would be read uninitialised.
void PrintTo(const ToolsClass& c, std::ostream* os) { *os << c.className; }

// The static and VR tools share VisQualityToolsNative as their nearest base, the dynamic tools
// derive directly from VisQualityToolsImpl, and the GI static tools go through VisQualityToolsGI.
const ToolsClass kClasses[] = {
    {"VisQualityToolsStatic",
     fctCreateVisQualityToolsStatic,
     "StaticModeTools",
     VisQuality::RenderModeStatic,
     {"VisQualityToolsNative", "VisQualityToolsImpl", "VisQualityTools", "ZULCommand",
      "ZULBaseUnknown"},
     {"VisQualityToolsVR", "VisQualityToolsGI", "VisQualityToolsDynamic"}},
    {"VisQualityToolsDynamic",
     fctCreateVisQualityToolsDynamic,
     "DynamicModeTools",
     VisQuality::RenderModeDynamic,
     {"VisQualityToolsImpl", "VisQualityTools", "ZULCommand", "ZULBaseUnknown"},
     {"VisQualityToolsNative", "VisQualityToolsGI", "VisQualityToolsStatic"}},
    {"VisQualityToolsVR",
     fctCreateVisQualityToolsVR,
     "VRModeTools",
     VisQuality::RenderModeVR,
     {"VisQualityToolsNative", "VisQualityToolsImpl", "VisQualityTools", "ZULCommand",
      "ZULBaseUnknown"},
     {"VisQualityToolsStatic", "VisQualityToolsGI", "VisQualityToolsDynamic"}},
    {"VisQualityToolsGIStatic",
     fctCreateVisQualityToolsGIStatic,
     "GIStaticModeTools",
     VisQuality::RenderModeGIStatic,
     {"VisQualityToolsGI", "VisQualityToolsImpl", "VisQualityTools", "ZULCommand",
      "ZULBaseUnknown"},
     {"VisQualityToolsNative", "VisQualityToolsStatic"}},
};

class VisQualityToolsCreationTest : public ::testing::TestWithParam<ToolsClass> {
 protected:
  // GoogleTest builds a new fixture for each case, so each one starts with the repository reset.
  VisQualityToolsCreationTest() { VisQualityRepository::Reset(); }
};

TEST_P(VisQualityToolsCreationTest, ClassDictionaryCreatesTheToolsOfItsRenderMode) {
  const ToolsClass& c = GetParam();
  // The factories convert to ZULBaseUnknown* before returning void*, so the pointer must come back
  // as that same type before any cast to a derived class.
  auto* object = static_cast<ZULBaseUnknown*>(ZULFillDictionary::Create(c.className));
  ASSERT_NE(object, nullptr);
  auto* tools = dynamic_cast<VisQualityToolsImpl*>(object);
  ASSERT_NE(tools, nullptr);

  EXPECT_EQ(tools->GetRenderMode(), c.mode);
  EXPECT_EQ(tools->GetName(), ZULString(c.commandName));
  // Initialize has not been called: construction alone is enough for GetTools to answer the
  // object.
  EXPECT_EQ(VisQualityTools::GetTools(c.mode), tools);
  EXPECT_EQ(tools->GetGroupParams("").Size(), 0);

  tools->Release();
  // The object must not be touched after Release, so only the registry is asked, by render mode.
  EXPECT_EQ(VisQualityTools::GetTools(c.mode), nullptr);
}

TEST_P(VisQualityToolsCreationTest, AnswersTheClassQueriesForItsNameAndBases) {
  const ToolsClass& c = GetParam();
  ZULBaseUnknown* object = static_cast<ZULBaseUnknown*>(c.factory(nullptr));
  ASSERT_NE(object, nullptr);

  EXPECT_STREQ(object->IsA(), c.className);
  EXPECT_TRUE(object->IsAKindOf(c.className));
  for (const char* base : c.kindOf) {
    SCOPED_TRACE(base);
    EXPECT_TRUE(object->IsAKindOf(base));
  }
  for (const char* other : c.notKindOf) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(object->IsAKindOf(other));
  }
  // The parent chain lists the bases in order, nearest first.
  const ZULMetaObject* meta = object->GetMetaObject()->GetParent();
  for (const char* base : c.kindOf) {
    // Stops the walk if the chain is shorter than the table, before meta is dereferenced.
    ASSERT_NE(meta, nullptr);
    EXPECT_STREQ(meta->GetClassName(), base);
    meta = meta->GetParent();
  }
  // The chain must end exactly after the last listed base, so an extra ancestor fails as well.
  EXPECT_EQ(meta, nullptr);
  object->Release();
}

TEST_P(VisQualityToolsCreationTest, ReleasedToolsAreNoLongerNotified) {
  const ToolsClass& c = GetParam();
  // Goes through ZULBaseUnknown* because a direct cast from void* would not adjust the address if
  // the base part lay elsewhere in the object.
  auto* tools = static_cast<VisQualityToolsImpl*>(static_cast<ZULBaseUnknown*>(c.factory(nullptr)));
  ZULCallbackManager publisher;
  tools->AddCallback(&publisher, "Modified", &VisQualityToolsImpl::SynchronizeWithSettings,
                     nullptr);
  // The dispatch answers how many callbacks it called: 1 while subscribed, 0 after the release.
  // The publisher outlives the tools, so the release itself has to end the subscription.
  EXPECT_EQ(publisher.DispatchCallbacks("Modified", nullptr, nullptr), 1);

  tools->Release();
  EXPECT_EQ(publisher.DispatchCallbacks("Modified", nullptr, nullptr), 0);
}

INSTANTIATE_TEST_SUITE_P(AllClasses, VisQualityToolsCreationTest, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<ToolsClass>& info) {
                           // Names each case after its class instead of its index; GoogleTest
                           // accepts only letters, digits and underscores here, which class names
                           // satisfy.
                           return std::string(info.param.className);
                         });

TEST(VisQualityToolsRegistrationTest, MetaObjectsAreMadeOnceWithTheirParents) {
  // Comparing the pointers shows that a second call answers the same object and not an equal copy.
  EXPECT_EQ(VisQualityToolsImpl::MetaObject(), VisQualityToolsImpl::MetaObject());
  EXPECT_EQ(VisQualityToolsImpl::MetaObject()->GetParent(), VisQualityTools::MetaObject());
  EXPECT_EQ(VisQualityToolsImpl::MetaObject()->GetClassType(), 1);
  EXPECT_STREQ(VisQualityToolsImpl::MetaObject()->GetFrameworkName(), "ZULNull");
}

// Stands for the earlier registration: if the dictionary still used it, Create would answer null.
void* CreateNothing(void*) { return nullptr; }

TEST(VisQualityClassRegistrationTest, NameIsCreatableOnlyWhileRegistered) {
  {
    // The inner block ends the registration. The registered name need not be the class name: the
    // object still answers "VisQualityToolsVR".
    VisQualityClassRegistration registration("RegistrationTestClass", fctCreateVisQualityToolsVR);
    auto* object = static_cast<ZULBaseUnknown*>(ZULFillDictionary::Create("RegistrationTestClass"));
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->IsA(), "VisQualityToolsVR");
    object->Release();
  }
  EXPECT_EQ(ZULFillDictionary::Create("RegistrationTestClass"), nullptr);
}

TEST(VisQualityClassRegistrationTest, EndingKeepsALaterRegistrationOfTheName) {
  {
    VisQualityClassRegistration registration("RegistrationTestLater", CreateNothing);
    // Replaces CreateNothing under the same name while the registration object is alive. When that
    // object ends, it may remove only its own factory; removing by name alone would make the
    // Create below answer null.
    ZULFillDictionary::Register("RegistrationTestLater", fctCreateVisQualityToolsVR);
  }
  auto* object = static_cast<ZULBaseUnknown*>(ZULFillDictionary::Create("RegistrationTestLater"));
  ASSERT_NE(object, nullptr);
  object->Release();
  // No registration object owns this entry, so it is removed by hand and does not stay for other
  // tests.
  ZULFillDictionary::Unregister("RegistrationTestLater", fctCreateVisQualityToolsVR);
}
}  // namespace
