/*
 * Loads the built plugin into the test process, uses its classes through the host's dictionary and
 * unloads it, twice over, to show that neither registrations nor display texts outlive an unload.
 * The plugin and test data paths come from the build as macros.
 */
#include "ZULLoadLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "VisQualityToolsImpl.h"
#include "ZULFillDictionary.h"
#include "ZULMsgCatalog.h"

namespace {

// The quality library's display-text lookup, reached the way a host without the library's
// headers would: by its symbol.
using NLSLookup = const ZULUnicodeString& (*)(const ZULUnicodeString&, const ZULUnicodeString&);
// The mangled name carries the parameter types, so it must follow any change of the function's
// signature; otherwise dlsym finds nothing.
const char kGetParamNLSValue[] =
    "_ZN21VisQualityNLSServices16GetParamNLSValueERK16ZULUnicodeStringS2_";

// Pairs each dictionary name with the render mode under which GetTools must answer the object
// created by that name.
const struct {
  const char* className;
  VisQuality::RenderMode mode;
} kClasses[] = {{"VisQualityToolsStatic", VisQuality::RenderModeStatic},
                {"VisQualityToolsDynamic", VisQuality::RenderModeDynamic},
                {"VisQualityToolsVR", VisQuality::RenderModeVR},
                {"VisQualityToolsGIStatic", VisQuality::RenderModeGIStatic}};

class ZULLoadLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("ZULGraphicPath", VQM_SOURCE_DIR "/host/testdata/plugin", 1);
    unsetenv("ZULMsgCatalogPath");
    // A catalog kept from an earlier use would hide the changed environment, so the cache is
    // emptied after the variables are set.
    ZULMsgCatalog::Reset();
  }
};

// Creates, initialises and releases every tools class of the loaded library.
void UseEveryClass() {
  for (const auto& c : kClasses) {
    SCOPED_TRACE(c.className);
    auto* object = static_cast<ZULBaseUnknown*>(ZULFillDictionary::Create(c.className));
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->IsA(), c.className);
    auto* tools = static_cast<VisQualityToolsImpl*>(object);
    EXPECT_EQ(VisQualityTools::GetTools(c.mode), tools);
    tools->Initialize();
    EXPECT_EQ(tools->GetGroupParams("Transparency").Size(), 1);
    VisQualityData high;
    ZULUnicodeString value;
    EXPECT_EQ(tools->GetPresetData(VisQuality::PresetHigh, high, ""), 0);
    EXPECT_EQ(high.GetValue("TranspMode", value), 0);
    EXPECT_EQ(value, "WeightedAverage");
    // object and tools are the same instance, so this one Release ends both, and GetTools must
    // then have nothing for the mode.
    object->Release();
    EXPECT_EQ(VisQualityTools::GetTools(c.mode), nullptr);
  }
}

TEST_F(ZULLoadLibraryTest, LoadUseUnloadTwiceBehavesAlikeAndLeavesNoFactory) {
  for (int cycle = 1; cycle <= 2; ++cycle) {
    SCOPED_TRACE(cycle);
    void* library = ZULLoadLibrary::Load(VQM_PLUGIN_PATH);
    ASSERT_NE(library, nullptr) << ZULLoadLibrary::GetLastError();
    // The address is looked up again in each cycle, because one taken from an earlier load is no
    // longer valid after Free.
    auto lookup = reinterpret_cast<NLSLookup>(dlsym(library, kGetParamNLSValue));
    ASSERT_NE(lookup, nullptr);
    // The display-text tables live in the library: a new load starts with empty ones.
    EXPECT_EQ(lookup("TranspMode", "WeightedAverage"), "");

    UseEveryClass();
    EXPECT_EQ(lookup("TranspMode", "WeightedAverage"), "WeightedAverage");

    EXPECT_EQ(ZULLoadLibrary::Free(library), 0) << ZULLoadLibrary::GetLastError();
    for (const auto& c : kClasses) {
      // A null answer shows that unloading took the factory back; one left registered would point
      // into code that is no longer mapped.
      EXPECT_EQ(ZULFillDictionary::Create(c.className), nullptr) << c.className;
    }
  }
}

TEST_F(ZULLoadLibraryTest, FailuresAnswerNullOrOneWithTheLoaderText) {
  EXPECT_EQ(ZULLoadLibrary::Load(nullptr), nullptr);
  // The name has no slash, so Load also tries the host library's folder. The expected text still
  // shows the bare name, because Load keeps the reason of the first attempt.
  EXPECT_EQ(ZULLoadLibrary::Load("libVisQualityNoSuchLibrary.so"), nullptr);
  EXPECT_STREQ(ZULLoadLibrary::GetLastError(),
               "libVisQualityNoSuchLibrary.so: cannot open shared object file: No such file or "
               "directory");
  EXPECT_EQ(ZULLoadLibrary::Free(nullptr), 1);
}

}  // namespace
