#include "VisQualityNLSServices.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "ZULMsgCatalog.h"
#include "ZULRecord.h"
#include "ZULTemporaryFolder_testing.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder holding the catalog "VisQualityTools" with the given lines, pointed to by
// "ZULMsgCatalogPath" while the object lives.
class CatalogFolder {
 public:
  explicit CatalogFolder(const std::string& lines) {
    Write(lines);
    setenv("ZULMsgCatalogPath", _root.c_str(), 1);
  }
  ~CatalogFolder() {
    unsetenv("ZULMsgCatalogPath");
    ZULMsgCatalog::Reset();
  }

  // Replaces the catalog's lines; the next registration reads them.
  void Write(const std::string& lines) const {
    std::ofstream(_root / "VisQualityTools.msg") << lines;
    ZULMsgCatalog::Reset();
  }

 private:
  ZULTemporaryFolder _folder{"VisQualityNLSServicesTest"};
  const fs::path& _root = _folder.Path();
};

// No recorder, no catalog, the C locale. The tables are process-wide and never emptied, so every
// test uses parameter names of its own.
class VisQualityNLSServicesTest : public ::testing::Test {
 protected:
  VisQualityNLSServicesTest() {
    for (const char* variable : {"ZULMsgCatalogPath", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      unsetenv(variable);
    }
    std::setlocale(LC_ALL, "C");
    ZULRecord::SetMain(nullptr);
    ZULMsgCatalog::Reset();
  }
  ~VisQualityNLSServicesTest() override { ZULRecord::SetMain(nullptr); }

  static std::string Text(const char* param, const char* value) {
    return VisQualityNLSServices::GetParamNLSValue(param, value).ToStdString();
  }
  static std::string Value(const char* param, const char* text) {
    return VisQualityNLSServices::GetParamValue(param, text).ToStdString();
  }
};

TEST_F(VisQualityNLSServicesTest, CatalogTextIsTheDisplayTextBothWays) {
  CatalogFolder catalog(
      "NLSForward.WeightedAverage = Gewichteter Mittelwert\n"
      "NLSForward.Fine = Fein \xE2\x80\x93 gr\xC3\xBC"
      "n\n");
  VisQualityNLSServices::AddEnumParamValue("NLSForward", "WeightedAverage");
  VisQualityNLSServices::AddEnumParamValue("NLSForward", "Fine");
  VisQualityNLSServices::AddEnumParamValue("NLSForward", "Untranslated");
  static const struct {
    const char* value;
    const char* text;
  } kCases[] = {
      {"WeightedAverage", "Gewichteter Mittelwert"},
      {"Fine",
       "Fein \xE2\x80\x93 gr\xC3\xBC"
       "n"},
      // Without a catalog text, the value is its own display text.
      {"Untranslated", "Untranslated"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Text("NLSForward", c.value), c.text);
    EXPECT_EQ(Value("NLSForward", c.text), c.value);
  }
  // The value itself is not a display text when the catalog gives another one.
  EXPECT_EQ(Value("NLSForward", "WeightedAverage"), "");
}

TEST_F(VisQualityNLSServicesTest, WithoutCatalogEveryValueIsItsOwnText) {
  VisQualityNLSServices::AddEnumParamValue("NLSNoCatalog", "High");
  EXPECT_EQ(Text("NLSNoCatalog", "High"), "High");
  EXPECT_EQ(Value("NLSNoCatalog", "High"), "High");
}

TEST_F(VisQualityNLSServicesTest, UnregisteredLookupGivesEmptyTextUntilRegistered) {
  const ZULUnicodeString& text = VisQualityNLSServices::GetParamNLSValue("NLSLate", "Soft");
  const ZULUnicodeString& value = VisQualityNLSServices::GetParamValue("NLSLate", "Weich");
  EXPECT_EQ(text, "");
  EXPECT_EQ(value, "");
  CatalogFolder catalog("NLSLate.Soft = Weich\n");
  VisQualityNLSServices::AddEnumParamValue("NLSLate", "Soft");
  // The references handed out before point at the entries that the registration overwrote.
  EXPECT_EQ(text, "Weich");
  EXPECT_EQ(value, "Soft");
  EXPECT_EQ(&VisQualityNLSServices::GetParamNLSValue("NLSLate", "Soft"), &text);
}

// The key is the plain concatenation: parameter "A.B" with value "W" and parameter "A" with value
// "B.W" both have the key "A.B.W".
TEST_F(VisQualityNLSServicesTest, KeysAreJoinedWithoutEscaping) {
  CatalogFolder catalog("NLSShared.B.W = Shared Text\n");
  VisQualityNLSServices::AddEnumParamValue("NLSShared.B", "W");
  EXPECT_EQ(Text("NLSShared", "B.W"), "Shared Text");
  EXPECT_EQ(Value("NLSShared.B", "Shared Text"), "W");
  EXPECT_EQ(Value("NLSShared", "B.Shared Text"), "W");
  VisQualityNLSServices::AddEnumParamValue("NLSShared", "B.W");
  EXPECT_EQ(Text("NLSShared.B", "W"), "Shared Text");
  EXPECT_EQ(Value("NLSShared", "Shared Text"), "B.W");
  EXPECT_EQ(Value("NLSShared.B", "Shared Text"), "W");
}

TEST_F(VisQualityNLSServicesTest, TwoValuesWithOneTextReverseToTheLastRegistered) {
  CatalogFolder catalog(
      "NLSSameText.Low = Basic\n"
      "NLSSameText.Draft = Basic\n");
  VisQualityNLSServices::AddEnumParamValue("NLSSameText", "Low");
  VisQualityNLSServices::AddEnumParamValue("NLSSameText", "Draft");
  EXPECT_EQ(Text("NLSSameText", "Low"), "Basic");
  EXPECT_EQ(Text("NLSSameText", "Draft"), "Basic");
  EXPECT_EQ(Value("NLSSameText", "Basic"), "Draft");
}

TEST_F(VisQualityNLSServicesTest, ReRegistrationOverwritesAndKeepsTheOldReverseEntry) {
  CatalogFolder catalog("NLSRename.Ultra = Old Text\n");
  VisQualityNLSServices::AddEnumParamValue("NLSRename", "Ultra");
  catalog.Write("NLSRename.Ultra = New Text\n");
  VisQualityNLSServices::AddEnumParamValue("NLSRename", "Ultra");
  EXPECT_EQ(Text("NLSRename", "Ultra"), "New Text");
  EXPECT_EQ(Value("NLSRename", "New Text"), "Ultra");
  EXPECT_EQ(Value("NLSRename", "Old Text"), "Ultra");
}

// The recorder's state is taken once, at the first registration of the process; each case runs
// in a fresh process so that the order of the tests does not matter.
struct RecordingCase {
  const char* name;
  bool installRecorder;
  int replay;
  int capture;
  // Recorder state after the first registration (changes nothing).
  int laterReplay;
  int laterCapture;
  bool fixedTexts;
};

const char kRecordedCatalog[] =
    "TranspMode.AlphaBlendingNoSort = Katalog 1\n"
    "TranspMode.AlphaBlendingWithSort = Katalog 2\n"
    "TranspMode.WeightedAverage = Katalog 3\n"
    "TranspMode.OrderIndependant = Katalog 4\n"
    "TranspMode.OrderIndependantWithColor = Katalog 5\n"
    "TranspMode.ScreenDoor = Katalog 6\n"
    "NLSOther.WeightedAverage = Katalog 7\n"
    "NLSFirst.Value = Katalog 8\n";

// Registers the values under the case's recorder; answers "" when every text is as expected,
// otherwise a description of the first mismatch.
std::string CheckRecordedTexts(const RecordingCase& c) {
  CatalogFolder catalog(kRecordedCatalog);
  ZULRecord recorder(c.replay, c.capture);
  if (c.installRecorder) ZULRecord::SetMain(&recorder);
  VisQualityNLSServices::AddEnumParamValue("NLSFirst", "Value");
  recorder.SetReplay(c.laterReplay);
  recorder.SetCapture(c.laterCapture);
  static const struct {
    const char* param;
    const char* value;
    const char* fixedText;  // the text while recording
    const char* catalogText;
  } kTexts[] = {
      {"TranspMode", "AlphaBlendingNoSort", "Alpha Blending Without Sort", "Katalog 1"},
      {"TranspMode", "AlphaBlendingWithSort", "Alpha Blending", "Katalog 2"},
      {"TranspMode", "WeightedAverage", "Weighted Average", "Katalog 3"},
      {"TranspMode", "OrderIndependant", "Order Independent", "Katalog 4"},
      {"TranspMode", "OrderIndependantWithColor", "Order Independent Colored", "Katalog 5"},
      {"TranspMode", "ScreenDoor", "Katalog 6", "Katalog 6"},
      {"NLSOther", "WeightedAverage", "Katalog 7", "Katalog 7"},
  };
  std::ostringstream mismatch;
  for (const auto& t : kTexts) {
    VisQualityNLSServices::AddEnumParamValue(t.param, t.value);
    const ZULUnicodeString want = c.fixedTexts ? t.fixedText : t.catalogText;
    const ZULUnicodeString& text = VisQualityNLSServices::GetParamNLSValue(t.param, t.value);
    const ZULUnicodeString& back = VisQualityNLSServices::GetParamValue(t.param, want);
    if (text != want || back != t.value) {
      mismatch << t.param << "." << t.value << ": text '" << text.ToStdString() << "', want '"
               << want.ToStdString() << "'; reverse '" << back.ToStdString() << "'";
      break;
    }
  }
  ZULRecord::SetMain(nullptr);
  return mismatch.str();
}

int RunRecordingCase(const RecordingCase& c) {
  const std::string mismatch = CheckRecordedTexts(c);
  if (mismatch.empty()) return 0;
  std::cerr << mismatch << std::endl;
  return 1;
}

TEST_F(VisQualityNLSServicesTest, RecorderAtFirstRegistrationFixesTransparencyTexts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  static const RecordingCase kCases[] = {
      {"no recorder", false, 0, 0, 0, 0, false},
      {"idle recorder", true, 0, 0, 0, 0, false},
      {"replaying", true, 1, 0, 1, 0, true},
      {"capturing", true, 0, 1, 0, 1, true},
      {"replaying and capturing", true, 1, 1, 1, 1, true},
      {"capture starts after the first registration", true, 0, 0, 0, 1, false},
      {"replay ends after the first registration", true, 1, 0, 0, 0, true},
  };
  for (const RecordingCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(exit(RunRecordingCase(c)), ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
