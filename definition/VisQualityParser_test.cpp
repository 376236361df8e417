/*
 * Feeds definition elements and whole definition files to the parser and checks what ends up in a
 * tools object. The fixture first brings the environment variables to a known state, then hands
 * the parser a LoggingTools, which notes the overridden calls in order and still carries them out,
 * so a test can compare both the calls and the stored presets, lists and forced values. What the
 * process settles once, such as the identity overrides, is tested in child processes, where no
 * earlier test has settled it. Skipping, the current group and the current override are state
 * carried from element to element, so the order of elements is part of what is tested.
 */
#include "VisQualityParser.h"
#include "VisQualityGPUIdentity.h"
#include "VisQualityParserTestAccess_testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VisQualityDefinitionHost_testing.h"
#include "VisQualityToolsImpl.h"
#include "ZULAdopted.h"
#include "ZULGraphicCard.h"
#include "ZULRecord.h"

namespace {

using Access = VisQualityParserTestAccess;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every environment variable that changes a reading, besides those a test sets itself.
const char* const kVariables[] = {
    "VisQualityGPUName", "VisQualityGPUVendor", "UVT_LOG_NAME",   "VIS_VQM_NOSUPPORTEDALGO",
    "VQM_TEST_SET",      "VQM_TEST_EMPTY",      "VQM_TEST_UNSET", "VQM!X"};

// The separator depends on the text so far, not on the item's position, so leading empty items
// leave no trace: "" and "A" give "A", while "A" and "" give "A,".
std::string Text(const ZULListValZULUnicodeString& list) {
  std::string text;
  for (const ZULUnicodeString& item : list) text += (text.empty() ? "" : ",") + item.ToStdString();
  return text;
}

// Pairs appear in the order in which GetValues() iterates, and the expected strings follow it:
// they run in ASCII order, with LODQuality before Label. A pair with an empty name prints as
// "=Low", which is how the expected preset texts begin.
std::string Text(const VisQualityData& data) {
  std::string text;
  for (const auto& value : data.GetValues()) {
    text +=
        (text.empty() ? "" : " ") + value.first.ToStdString() + "=" + value.second.ToStdString();
  }
  return text;
}

// An id for which Convert gives an empty name appears as its number, so a logged call still tells
// which preset was meant.
std::string PresetName(VisQuality::PresetID id) {
  std::string name = VisQuality::Convert(id).ToStdString();
  return name.empty() ? std::to_string(static_cast<int>(id)) : name;
}

// A tools object that logs the calls the parser makes on it and then does what they do.
class LoggingTools : public VisQualityToolsImpl {
 public:
  // The fixture's own _tools is built without arguments and therefore reads in static mode; a test
  // of another mode has to build its own object.
  explicit LoggingTools(VisQuality::RenderMode mode = VisQuality::RenderModeStatic)
      : VisQualityToolsImpl("LoggingTools", mode) {}

  // Neither this nor ReadSettingValues logs or does anything, so a call to one of them would not
  // show up in calls.
  void UpdateViewer(ZULVizViewer*, const VisQualityData&) override {}
  void ReadSettingValues(ZULIVizVisualizationSettingAtt*, VisQualityData&,
                         ZULListValZULUnicodeString&) override {}

  // The line is logged before the base class is asked, so a lookup that finds nothing is logged as
  // well. BasePresetDefinedEmptyOrUndefined relies on that for the preset Maximum.
  int GetPresetData(VisQuality::PresetID id, VisQualityData& data,
                    const ZULString& overrideName) const override {
    // The quotes keep an empty override name visible: '' is a call outside an override, 'Review' a
    // call inside one.
    calls.push_back("GetPresetData " + PresetName(id) + " '" + overrideName.ToStdString() + "'");
    return VisQualityToolsImpl::GetPresetData(id, data, overrideName);
  }
  // Logs which preset is stored but not its values; a test that needs those reads them back
  // through Preset().
  int ModifyPreset(VisQuality::PresetID id, const VisQualityData& data,
                   const ZULString& overrideName) override {
    calls.push_back("ModifyPreset " + PresetName(id) + " '" + overrideName.ToStdString() + "'");
    return VisQualityToolsImpl::ModifyPreset(id, data, overrideName);
  }
  int RemovePreset(VisQuality::PresetID id) override {
    calls.push_back("RemovePreset " + PresetName(id));
    return VisQualityToolsImpl::RemovePreset(id);
  }
  // The names are logged as the single text passed in, such as "Ungrouped;InG1", and the modifier
  // as its number, so an expected line ends in 0 or 1.
  void AddParamConditions(const ZULUnicodeString& names, const ZULUnicodeString& condition,
                          const VisQualityUI::EModifier& modifier) override {
    calls.push_back("AddParamConditions " + names.ToStdString() + " " + condition.ToStdString() +
                    " " + std::to_string(static_cast<int>(modifier)));
    VisQualityToolsImpl::AddParamConditions(names, condition, modifier);
  }
  void SetForcedParamValue(const ZULUnicodeString& name, const ZULUnicodeString& value,
                           const ZULUnicodeString& overrideName) override {
    calls.push_back("SetForcedParamValue " + name.ToStdString() + "=" + value.ToStdString() + " '" +
                    overrideName.ToStdString() + "'");
    VisQualityToolsImpl::SetForcedParamValue(name, value, overrideName);
  }

  // The preset id of overrideName as text, "undefined" when there is none.
  std::string Preset(VisQuality::PresetID id, const char* overrideName = "") const {
    VisQualityData data;
    // The qualified call bypasses the logging override above, so looking at a preset adds no line
    // to calls and may come before or after the check of the log. A result other than 0 means that
    // there is no such preset.
    if (VisQualityToolsImpl::GetPresetData(id, data, overrideName) != 0) return "undefined";
    return Text(data);
  }
  // The empty argument asks for the names of the whole list, groups and their members alike, so a
  // group G1 with one parameter shows up as "G1,InG1".
  std::string Params() { return Text(GetParamList().GetList("")); }

  // Grows for the whole life of the object, so ElementsAre has to name the complete sequence up to
  // that point. It is mutable because GetPresetData, a const method, adds to it.
  mutable std::vector<std::string> calls;
};

// Runs body in a new process of the test program, where the process-wide values are not fixed
// yet; body reports a mismatch on stderr and answers false.
void ExpectInFreshProcess(const std::function<bool()>& body) {
  // In this style the child starts the test program anew and runs the test again up to this
  // statement. The "fast" style would merely fork, and the child would inherit values that the
  // parent has already settled.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The answer of body becomes the exit code, so true gives 0 and passes. The empty pattern
  // accepts any output, which leaves stderr free for the lines from Report.
  EXPECT_EXIT(std::exit(body() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// Takes the place of EXPECT_EQ in a child process, where a failed expectation would not reach the
// result of the parent. Calls joined with && stop at the first mismatch.
bool Report(const std::string& what, const std::string& got, const std::string& want) {
  if (got == want) return true;
  std::fprintf(stderr, "%s: got '%s', want '%s'\n", what.c_str(), got.c_str(), want.c_str());
  return false;
}

// GoogleTest builds a new fixture for each test, so _tools starts with an empty log. The
// environment belongs to the process and outlives the fixture, which is why the constructor has to
// reset it.
class VisQualityParserTest : public VisQualityDefinitionHost {
 protected:
  using ParserPtr = ZULAdopted<VisQualityParser>;

  // Clearing has to come first: VQM_TEST_SET, VQM_TEST_EMPTY and VQM!X are in kVariables too and
  // would be lost if the loop ran last. VQM_TEST_UNSET is only cleared, so that tests have a name
  // that is certainly not set.
  VisQualityParserTest() {
    for (const char* name : kVariables) unsetenv(name);
    setenv("VQM_TEST_SET", "on", 1);
    setenv("VQM_TEST_EMPTY", "", 1);
    setenv("VQM!X", "on", 1);
    // Both names are needed for the row "VQM!!=on". Read properly it asks whether VQM!! is "on",
    // which holds. A scan that resumed one character after the first "!" would read VQM! != "on"
    // instead, and that fails only because VQM! is "on" as well.
    setenv("VQM!", "on", 1);
    setenv("VQM!!", "on", 1);
  }

  // The constructor is the point at which the card's name and vendor are asked, so a test that
  // changes the card has to do so before this call. The parser works on _tools, which outlives a
  // parser held in a local variable of the test.
  ParserPtr MakeParser() { return ParserPtr(new VisQualityParser(&_tools)); }

  LoggingTools _tools;
};

// As an example, "NVIDIA GeForce RTX 3090 24GB" loses the maker's name and the size, then the
// remaining blanks, and ends in lower case as "geforcertx3090". The software renderer tests have
// to see the name before it is lower-cased, since "GALLIUM" leads to "mesa" while "gallium 0.4"
// becomes "gallium0.4".
TEST_F(VisQualityParserTest, DeviceNamesAreNormalised) {
  static const struct {
    const char* device;
    const char* want;
  } kCases[] = {
      {"NVIDIA T1000 8GB", "t1000"},
      {"AMD Radeon(TM) Graphics", "radeon"},
      {"NVIDIA GeForce RTX 3090 24GB", "geforcertx3090"},
      {"NVIDIA RTX A6000 48GB", "rtxa6000"},
      {"Radeon Pro W6800 32GB", "radeonprow6800"},
      {"NVIDIA GeForce GTX 1080 8GB 8GB", "geforcegtx10808gb"},  // first occurrence only
      {"NVIDIA T10008GB", "t10008gb"},                           // no blank before the size
      {"8GB Adapter", "8gbadapter"},
      {"Nvidia NVIDIA Quadro", "quadro"},
      {"ATI Radeon HD 5870", "radeonhd5870"},
      {"Intel(R) UHD Graphics 630", "uhdgraphics630"},  // "Graphics" stays without "Radeon"
      {"Intel(R) Iris(R) Xe Graphics", "irisxegraphics"},
      {"AMD Radeon Graphics Graphics", "radeongraphics"},
      {"AMD Radeon RX 7900 XTX (radeonsi, navi31, LLVM 15.0.7, DRM 3.52)", "radeonrx7900xtx"},
      {"Matrox (G200) (eR)", "matrox(er)"},  // the first parentheses only
      {"(Engineering Sample) Quadro", "quadro"},
      {"Radeon) RX (580", "radeon)rx(580"},  // ")" before "(": unchanged
      {"Open (only", "open(only"},
      {"Mesa GALLIUM 0.4 on llvmpipe", "mesa"},
      {"Gallium LLVMPIPE", "mesa"},
      {"LLVM 12.0 SWR", "mesa"},
      {"LLVM 12.0", "llvm12.0"},  // LLVM alone is no software renderer
      {"SWR", "swr"},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "llvmpipe"},  // the tests respect case
      {"gallium 0.4", "gallium0.4"},
      {"", "unknown"},
      {"  GeForce\tRTX  ", "geforcertx"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.device);
    EXPECT_EQ(VisQualityGPUIdentity::NormaliseName(c.device), c.want);
  }
}

// All rows run in one process, so a name or vendor kept from an earlier parser would fail the next
// row. A vendor without a text of its own gives an empty string, whereas an empty device name
// gives "unknown".
TEST_F(VisQualityParserTest, TheHostDeviceAndVendorAreAskedAtEachConstruction) {
  static const struct {
    const char* device;
    EVendorID vendor;
    const char* wantName;
    const char* wantVendor;
  } kCases[] = {
      {"NVIDIA T1000 8GB", VendorNVIDIA, "t1000", "nvidia"},
      {"AMD Radeon(TM) Graphics", VendorAMD, "radeon", "amd"},
      {"Intel(R) UHD Graphics 630", VendorIntel, "uhdgraphics630", "intel"},
      {"Mali-G78", VendorMali, "mali-g78", "mali"},
      {"Adreno 730", VendorQualcomm, "adreno730", "qualcom"},
      {"PowerVR", VendorImgTec, "powervr", "imgtech"},
      {"Apple M2", VendorApple, "applem2", "apple"},
      {"Gallium", VendorAmazon, "gallium", "amazon"},
      {"llvmpipe", VendorMesa, "llvmpipe", "mesa"},
      {"Virtio GPU", static_cast<EVendorID>(0x1AF4), "virtiogpu", ""},
      {"", VendorUnknown, "unknown", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.device);
    ZULSetGraphicCardName(c.device);
    ZULSetGraphicCardVendorID(c.vendor);
    ParserPtr parser = MakeParser();
    EXPECT_EQ(parser->GetGPUName(), c.wantName);
    EXPECT_EQ(parser->GetGPUVendor(), c.wantVendor);
  }
}

// The first parser settles these values for the process, hence a child for each row. The two
// overrides are treated differently: the name is normalised, so "AMD Radeon(TM) Graphics" gives
// "radeon", while the vendor stays "NVIDIA" as written. An empty name override still counts as set
// and gives "unknown". Rows without an override or an active harness expect the card that the
// fixture starts with.
TEST_F(VisQualityParserTest, OverridesAndTheHarnessAreFixedAtTheFirstConstruction) {
  static const struct {
    const char* label;
    const char* nameOverride;    // null: not set
    const char* vendorOverride;  // null: not set
    const char* logName;         // "UVT_LOG_NAME", null: not set
    int replay;
    int capture;  // the recorder, when either is not -1
    const char* wantName;
    const char* wantVendor;
  } kCases[] = {
      {"none", nullptr, nullptr, nullptr, -1, -1, "t1000", "nvidia"},
      {"name override", "AMD Radeon(TM) Graphics", nullptr, nullptr, -1, -1, "radeon", "nvidia"},
      {"empty name override", "", nullptr, nullptr, -1, -1, "unknown", "nvidia"},
      {"vendor override kept as written", nullptr, "NVIDIA", nullptr, -1, -1, "t1000", "NVIDIA"},
      {"harness log", nullptr, nullptr, "", -1, -1, "uvt_gpu", "uvt"},
      {"replay", nullptr, nullptr, nullptr, 1, 0, "uvt_gpu", "uvt"},
      {"capture", nullptr, nullptr, nullptr, 0, 1, "uvt_gpu", "uvt"},
      {"idle recorder", nullptr, nullptr, nullptr, 0, 0, "t1000", "nvidia"},
      {"overrides beat the harness", "TestGPU", "Intel", "log", 1, 1, "testgpu", "Intel"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    ExpectInFreshProcess([&] {
      if (c.nameOverride) setenv("VisQualityGPUName", c.nameOverride, 1);
      if (c.vendorOverride) setenv("VisQualityGPUVendor", c.vendorOverride, 1);
      if (c.logName) setenv("UVT_LOG_NAME", c.logName, 1);
      ZULRecord recorder(c.replay, c.capture);
      // With -1 no recorder is registered at all, which is a different case from the idle one with
      // 0 and 0; both have to leave the card's own identity in place.
      if (c.replay >= 0) ZULRecord::SetMain(&recorder);
      ParserPtr first = MakeParser();
      // Changes after the first construction do not count; the device is asked anew.
      for (const char* name : kVariables) unsetenv(name);
      // By now the variables and the recorder are gone, so the second parser can report the same
      // identity only if the first one fixed it.
      ZULRecord::SetMain(nullptr);
      ParserPtr second = MakeParser();
      return Report("name", first->GetGPUName().ToStdString(), c.wantName) &&
             Report("vendor", first->GetGPUVendor().ToStdString(), c.wantVendor) &&
             Report("second name", second->GetGPUName().ToStdString(), c.wantName) &&
             Report("second vendor", second->GetGPUVendor().ToStdString(), c.wantVendor);
    });
  }
  // The opposite case: with no override and no harness, nothing about the card itself is kept, and
  // a card changed between two constructions shows in the second parser.
  ExpectInFreshProcess([&] {
    ParserPtr first = MakeParser();
    ZULSetGraphicCardName("Quadro RTX 8000 48GB");
    ZULSetGraphicCardVendorID(VendorIntel);
    ParserPtr second = MakeParser();
    return Report("name", second->GetGPUName().ToStdString(), "quadrortx8000") &&
           Report("vendor", second->GetGPUVendor().ToStdString(), "intel");
  });
}

// Only the list is stripped and lower-cased, so the identity "NVIDIA" misses the entry "NVIDIA",
// which has become "nvidia" by then. The identity "ALL_GPUs" matches whatever the list holds, even
// nothing. As for splitting, ",intel" yields an empty entry and "intel", "intel," yields just
// "intel", and an empty list yields no entry, so even an empty identity finds no match there.
TEST_F(VisQualityParserTest, GPUListsMatchAfterStrippingAndLowerCasing) {
  static const struct {
    const char* identity;
    const char* list;
    bool want;
  } kCases[] = {
      {"t1000", "T1000", true},
      {"t1000", "t2000,t1000", true},
      {"t1000", "t100", false},
      {"t100", "t1000", false},
      {"nvidia", "Intel, NVIDIA", true},
      {"nvidia", "intel,amd", false},
      {"geforcertx3090", "GeForce RTX 3090", true},  // blanks inside go as well
      {"t1000", " t2000 ,\tT1000 ", true},
      {"NVIDIA", "NVIDIA", false},  // the identity is taken as it is
      {"ALL_GPUs", "", true},
      {"ALL_GPUs", "intel", true},
      {"all_gpus", "ALL_GPUs", true},  // in a list it is an ordinary entry
      {"t1000", "ALL_GPUs", false},
      {"", "intel,,amd", true},  // empty entries are kept
      {"", ",intel", true},
      {"", "intel,", false},  // a trailing comma adds none
      {"", "", false},
      {"intel", "", false},
  };
  // The identity is passed in with each question instead of being taken from the parser's card, so
  // one parser serves the whole table.
  ParserPtr parser = MakeParser();
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.identity) + " in '" + c.list + "'");
    EXPECT_EQ(Access::IsInGPUList(*parser, c.identity, c.list), c.want);
  }
}

// Four forms are covered: a name, "!" and a name, name=value and name!=value. A variable that is
// not set fails "=" even against an empty value and satisfies "!=". The text "" sets no condition
// and holds, yet "   " fails, so emptiness is judged before the blanks are stripped. A lone "!"
// fails too; it does not turn a missing name into true.
TEST_F(VisQualityParserTest, EnvVarTexts) {
  static const struct {
    const char* text;
    bool want;
  } kCases[] = {
      {"", true},
      {"VQM_TEST_SET", true},
      {"VQM_TEST_EMPTY", true},  // an empty value counts as set
      {"VQM_TEST_UNSET", false},
      {"!VQM_TEST_UNSET", true},
      {"!VQM_TEST_SET", false},
      {"!VQM_TEST_EMPTY", false},
      {"!", false},
      {"!VQM_TEST_SET=on", true},  // after "!" everything is the name
      {"VQM_TEST_SET=on", true},
      {"VQM_TEST_SET=ON", false},  // values respect case
      {"VQM_TEST_SET=", false},
      {"VQM_TEST_EMPTY=", true},
      {"VQM_TEST_UNSET=", false},
      {"VQM_TEST_SET==on", false},  // the value is "=on"
      {"VQM_TEST_SET!=on", false},
      {"VQM_TEST_SET!=off", true},
      {"VQM_TEST_UNSET!=on", true},
      {"VQM_TEST_EMPTY!=", false},
      {" VQM_TEST_SET = on ", true},  // blanks are stripped, also inside
      {"VQM_TEST _SET", true},
      {"VQM!X=on", true},  // a "!" not followed by "=" belongs to the name
      {"VQM!X!=on", false},
      {"VQM!!=on", true},        // the scan resumes two characters after a "!"
      {"VQM_TEST_SET!", false},  // the whole text is the name
      {"   ", false},            // blanks only name no variable
  };
  ParserPtr parser = MakeParser();
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    EXPECT_EQ(Access::CheckEnvVar(*parser, c.text), c.want);
  }
}

// An attribute list of a reader other than the host's, answering through the interface alone.
class ForeignAttributes : public ZULISAXAttributes {
 public:
  explicit ForeignAttributes(ZULISAXAttributes_var list) : _list(std::move(list)) {}
  static ZULISAXAttributes_var Of(ZULISAXAttributes_var list) {
    auto* foreign = new ForeignAttributes(std::move(list));
    ZULISAXAttributes_var handle(foreign);
    // The handle holds a reference of its own by now, so this gives up the one that came with new
    // and leaves the handle as sole owner. Released any earlier, the object would be gone before
    // the handle could take it.
    foreign->Release();
    return handle;
  }
  // Answers with the meta object of the wrapped list, so only the C++ type tells the wrapper from
  // the list inside it.
  const ZULMetaObject* GetMetaObject() const override { return _list->GetMetaObject(); }
  long GetValue(const ZULUnicodeString& name, ZULUnicodeString& value) const override {
    return _list->GetValue(name, value);
  }
  unsigned int GetLength() const override { return _list->GetLength(); }
  long GetNameAt(unsigned int index, ZULUnicodeString& name) const override {
    return _list->GetNameAt(index, name);
  }
  long GetValueAt(unsigned int index, ZULUnicodeString& value) const override {
    return _list->GetValueAt(index, value);
  }

 private:
  ZULISAXAttributes_var _list;
};

// Entries in MandatoryFeature and MandatoryAlgo are separated by ";" and all have to hold, each
// one negated by a leading "!"; empty entries and a lone "!" are passed over. The version rows fit
// a host at version 5: "5" passes as minimum and as maximum, "6" fails as minimum and "4" fails as
// maximum.
TEST_F(VisQualityParserTest, ConditionAttributes) {
  static const struct {
    const char* attribute;
    const char* value;
    bool want;
  } kCases[] = {
      {"EnvVar", "VQM_TEST_SET", true},
      {"EnvVar", "VQM_TEST_UNSET", false},
      {"EnvVar", "", true},
      {"MandatoryFeature", "RayTracing", true},
      {"MandatoryFeature", "Missing", false},
      {"MandatoryFeature", "!RayTracing", false},
      {"MandatoryFeature", "!Missing", true},
      {"MandatoryFeature", "RayTracing;;!Missing;", true},
      {"MandatoryFeature", "RayTracing;Missing", false},
      {"MandatoryFeature", "raytracing", false},
      {"MandatoryFeature", "SSAO", false},  // an algorithm is no feature
      {"MandatoryFeature", "", true},
      {"MandatoryFeature", ";", true},
      {"MandatoryFeature", "!", true},
      {"MandatoryAlgo", "SSAO", true},
      {"MandatoryAlgo", "!SSAO", false},
      {"MandatoryAlgo", "Missing", false},
      {"MandatoryAlgo", "!Missing;SSAO", true},
      {"UVTMinVersion", "5", true},  // the bounds are inclusive
      {"UVTMinVersion", "6", false},
      {"UVTMinVersion", "-1", true},
      {"UVTMinVersion", "4x", true},
      {"UVTMinVersion", "later", true},  // does not convert: ignored
      {"UVTMinVersion", "", true},
      {"UVTMaxVersion", "5", true},
      {"UVTMaxVersion", "4", false},
      {"UVTMaxVersion", " 7", true},
      {"UVTMaxVersion", "x", true},
      {"Unrelated", "anything", true},
  };
  ParserPtr parser = MakeParser();
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.attribute) + "=" + c.value);
    // The name in front keeps the condition from being the first attribute, so it has to be found
    // at a later index.
    const ZULISAXAttributes_var attributes = Attributes({{"Name", "A"}, {c.attribute, c.value}});
    EXPECT_EQ(Access::CheckConditions(*parser, attributes), c.want);
    // The same question through the wrapper: the answer may not depend on the concrete class of
    // the attribute list.
    EXPECT_EQ(Access::CheckConditions(*parser, ForeignAttributes::Of(attributes)), c.want);
  }
  EXPECT_TRUE(Access::CheckConditions(*parser, Attributes({})));
  // Conditions of different kinds on one element are combined. Minimum and maximum 5 together
  // admit just that version, and "!X" holds as long as the environment has no variable X.
  EXPECT_TRUE(Access::CheckConditions(
      *parser, Attributes({{"UVTMinVersion", "5"}, {"UVTMaxVersion", "5"}, {"EnvVar", "!X"}})));
  // One failing condition is enough: SSAO is supported, but version 5 lies above the maximum of 4.
  EXPECT_FALSE(Access::CheckConditions(
      *parser, Attributes({{"MandatoryAlgo", "SSAO"}, {"UVTMaxVersion", "4"}})));
}

// Both elements ask for support that the host lacks, and tooNew asks for version 6 as well. Where
// support is not tested the first one holds, while the second still fails on its version, so the
// exemption covers support and nothing else.
TEST_F(VisQualityParserTest, SupportIsNotTestedForTestgpuNorWhileRecording) {
  const ZULISAXAttributes_var unsupported =
      Attributes({{"MandatoryFeature", "Missing"}, {"MandatoryAlgo", "!SSAO"}});
  const ZULISAXAttributes_var tooNew =
      Attributes({{"MandatoryFeature", "Missing"}, {"UVTMinVersion", "6"}});
  ParserPtr parser = MakeParser();
  // The starting point: with an ordinary card and no recorder, support is tested. Without this
  // check the true results below could have another cause.
  EXPECT_FALSE(Access::CheckConditions(*parser, unsupported));

  static const struct {
    int replay;
    int capture;
    bool want;
  } kRecorders[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}};
  // The parser was built before any recorder existed and still changes its answer, so recording is
  // looked up at each check. The "uvt_gpu" identity differs in this: it is settled by the first
  // construction.
  for (const auto& r : kRecorders) {
    SCOPED_TRACE(std::to_string(r.replay) + " " + std::to_string(r.capture));
    ZULRecord recorder(r.replay, r.capture);
    ZULRecord::SetMain(&recorder);
    EXPECT_EQ(Access::CheckConditions(*parser, unsupported), r.want);
    EXPECT_FALSE(Access::CheckConditions(*parser, tooNew));
    // The recorder is a local of this pass, so the main pointer must not outlast it. The part
    // after the loop also needs to run without a recorder, or it would not show that the card's
    // name alone is enough.
    ZULRecord::SetMain(nullptr);
  }

  // The exemption goes by the normalised name "testgpu", which a parser takes at construction, so
  // the card is set first and a new parser is built.
  ZULSetGraphicCardName("TestGPU");
  ParserPtr testgpu = MakeParser();
  EXPECT_TRUE(Access::CheckConditions(*testgpu, unsupported));
  EXPECT_FALSE(Access::CheckConditions(*testgpu, tooNew)) << "versions are still tested";
}

// Being set is enough, even to the empty text. An element then fails as soon as MandatoryAlgo or
// MandatoryFeature has any text, including "!Missing" and ";", which hold otherwise. An empty
// attribute and a version bound are not affected.
TEST_F(VisQualityParserTest, NoSupportedAlgoFailsEveryElementNamingSupport) {
  static const struct {
    const char* attribute;
    const char* value;
    bool want;
  } kCases[] = {
      {"MandatoryAlgo", "!Missing", false},
      {"MandatoryAlgo", "SSAO", false},
      {"MandatoryFeature", "RayTracing", false},
      {"MandatoryFeature", ";", false},
      {"MandatoryAlgo", "", true},
      {"UVTMaxVersion", "9", true},
  };
  ExpectInFreshProcess([&] {
    setenv("VIS_VQM_NOSUPPORTEDALGO", "", 1);
    // This card is normally exempt from the support tests, so the failing rows also show that the
    // variable takes precedence over the exemption.
    ZULSetGraphicCardName("TestGPU");
    ParserPtr parser = MakeParser();
    bool all = true;
    for (const auto& c : kCases) {
      bool got = Access::CheckConditions(*parser, Attributes({{c.attribute, c.value}}));
      // Report stands to the left of && so that it runs for each row; with all in front, the first
      // mismatch would silence the rows after it.
      all = Report(std::string(c.attribute) + "=" + c.value, got ? "holds" : "fails",
                   c.want ? "holds" : "fails") &&
            all;
    }
    // The variable is read once for the process, so removing it has no effect and SSAO, which the
    // host supports, goes on failing.
    unsetenv("VIS_VQM_NOSUPPORTEDALGO");
    bool still = Access::CheckConditions(*parser, Attributes({{"MandatoryAlgo", "SSAO"}}));
    return Report("after unsetting", still ? "holds" : "fails", "fails") && all;
  });
}

// The first AppOverride fails on its variable, and from there on the parser waits for an end tag
// of that name. The end of "Unrelated" does not count, and the inner AppOverride is not counted as
// a level, so its end tag already ends the skipping. A and B are therefore dropped, while C is
// read although the outer section was never closed.
TEST_F(VisQualityParserTest, AFailingSectionIsSkippedToTheEndTagOfItsName) {
  ParserPtr parser = MakeParser();
  // Calls the parser directly, as a SAX reader would, but with no check that the tags balance, so
  // a start can go without its end and the other way round.
  auto start = [&](const char* name, std::initializer_list<std::pair<const char*, const char*>> a) {
    parser->StartElement("", name, name, Attributes(a));
  };
  auto end = [&](const char* name) { parser->EndElement("", name, name); };
  start("AppOverride", {{"Name", "Skipped"}, {"EnvVar", "VQM_TEST_UNSET"}});
  start("ForceParamValue", {{"Name", "A"}, {"Value", "1"}});
  start("AppOverride", {{"Name", "Inner"}});
  end("Unrelated");
  start("ForceParamValue", {{"Name", "B"}, {"Value", "2"}});
  end("AppOverride");
  start("ForceParamValue", {{"Name", "C"}, {"Value", "3"}});
  // A failing element of this kind skips itself only. D follows without an end tag in between and
  // still has to be read.
  start("DisableParam", {{"Name", "C"}, {"EnvVar", "VQM_TEST_UNSET"}});
  start("ForceParamValue", {{"Name", "D"}, {"Value", "4"}});
  // The empty override name in both lines shows that neither "Skipped" nor "Inner" became the
  // current override.
  EXPECT_THAT(_tools.calls,
              ElementsAre("SetForcedParamValue C=3 ''", "SetForcedParamValue D=4 ''"));
}

// A parser may be built without a tools object. A Param element then has nowhere to go, and both
// calls have to return 0 without touching the missing object.
TEST_F(VisQualityParserTest, WithoutToolsObjectElementsOnlyReachTheBaseClass) {
  ParserPtr parser(new VisQualityParser(nullptr));
  EXPECT_EQ(
      parser->StartElement("", "Param", "Param", Attributes({{"Name", "X"}, {"Type", "Bool"}})), 0);
  EXPECT_EQ(parser->EndElement("", "Param", "Param"), 0);
}

// Definition files, read through LoadDefinitionFile from the folder of fixtures.
class VisQualityParserFileTest : public VisQualityParserTest {
 protected:
  // The current folder belongs to the process, so later tests would inherit the change. Going back
  // in the destructor also covers a test that was left early by a failed ASSERT. An empty _folder
  // means that there is nothing to undo.
  ~VisQualityParserFileTest() override {
    if (!_folder.empty()) {
      EXPECT_EQ(chdir(_folder.c_str()), 0);
    }
  }
  // Expects a bare file name: with a folder part in it nothing is read, as
  // NothingIsReadWithoutAResolvedXmlPath checks.
  void Load(const char* fileName) { _tools.LoadDefinitionFile(fileName); }
  // Makes the fixture folder the current folder, so that a relative file name would be found.
  void EnterFixtureFolder() {
    char folder[4096];
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    // Stored before the folder changes, since the destructor needs it to find the way back.
    _folder = folder;
    ASSERT_EQ(chdir(VQM_SOURCE_DIR "/definition/testdata"), 0);
  }

  std::string _folder;
};

// "Hidden" has no type because it never entered the list, and "After" belongs to no group, so the
// skipped part left no group open behind it.
TEST_F(VisQualityParserFileTest, ASkippedGPUGroupSkipsItsNestedGroup) {
  Load("skipped_gpugroup.xml");
  EXPECT_EQ(_tools.Params(), "Matching,Anywhere,After");
  VisQualityParamList& list = _tools.GetParamList();
  EXPECT_FALSE(list.IsGroupExpanded("Hidden"));
  EXPECT_EQ(list.GetType("Hidden"), VisQuality::ParamTypeNone);
  EXPECT_EQ(list.GetGroup("After"), "");
}

// Params() names groups as well, so "Kept" is the group and "KeptParam" the parameter inside it.
TEST_F(VisQualityParserFileTest, AFailingGroupSkipsItsContentAndAFailingParamOnlyItself) {
  Load("failing_sections.xml");
  EXPECT_EQ(_tools.Params(), "Kept,KeptParam");
  EXPECT_EQ(_tools.GetParamList().GetGroup("KeptParam"), "Kept");
}

// The file counterpart of the direct calls above: levels of the same name are not counted.
// "ReadAgain" has no group because the start tags passed over while skipping opened none.
TEST_F(VisQualityParserFileTest, AnInnerEndTagOfTheSkippedNameEndsTheSkipping) {
  Load("nested_skip.xml");
  EXPECT_EQ(_tools.Params(), "ReadAgain,AfterOuter");
  EXPECT_EQ(_tools.GetParamList().GetGroup("ReadAgain"), "");
}

TEST_F(VisQualityParserFileTest, AppOverridePresetsAndForcedValues) {
  Load("app_override.xml");
  // The quoted name shows how far the override reaches: the calls made inside it carry 'Review',
  // those before and after it carry ''.
  EXPECT_THAT(_tools.calls, ElementsAre("ModifyPreset Low ''", "GetPresetData Low 'Review'",
                                        "ModifyPreset Medium 'Review'", "ModifyPreset Low 'Review'",
                                        "SetForcedParamValue Shadows=true 'Review'",
                                        "SetForcedParamValue Shadows=false ''",
                                        "GetPresetData Medium ''", "ModifyPreset Ultra ''"));
  // Medium names Low as its base and has Shadows=false like the general Low, the only Low stored
  // when the base is fetched. The Low of "Review" is stored afterwards, has no Shadows, and leaves
  // Medium as it was.
  EXPECT_EQ(_tools.Preset(VisQuality::PresetMedium, "Review"),
            "=Medium BasePreset=Low Name=Medium Quality=2 Shadows=false");
  EXPECT_EQ(_tools.Preset(VisQuality::PresetLow, "Review"), "=Low Name=Low Quality=3");
  EXPECT_EQ(_tools.Preset(VisQuality::PresetLow), "=Low Name=Low Quality=1 Shadows=false");
  // Forced values are kept for each override name separately, so the later Shadows=false without a
  // name does not replace the true stored under "Review".
  EXPECT_EQ(_tools.GetForcedParamValue("Shadows", "Review"), "true");
  EXPECT_EQ(_tools.GetForcedParamValue("Shadows", ""), "false");
}

// The end tags of AppOverride and ParamGroup change the current override and group even when their
// start tags were skipped. If they were ignored while skipping, Medium would be stored under
// 'Review' and AfterSkip would still have a group.
TEST_F(VisQualityParserFileTest, OverrideAndGroupEndEvenInASkippedSection) {
  Load("override_and_group_ends.xml");
  EXPECT_EQ(_tools.Preset(VisQuality::PresetLow, "Review"), "=Low Name=Low Quality=1")
      << "an AppOverride without Name keeps the current override";
  EXPECT_THAT(_tools.calls, ElementsAre("ModifyPreset Low 'Review'", "ModifyPreset Medium ''"));
  EXPECT_EQ(_tools.Params(), "Outer,AfterSkip");
  EXPECT_EQ(_tools.GetParamList().GetGroup("AfterSkip"), "")
      << "the skipped ParamGroup's end tag ended the group";
  EXPECT_EQ(_tools.Preset(VisQuality::PresetMedium), "=Medium Name=Medium Quality=2")
      << "the skipped AppOverride's end tag ended the override";
}

// The log tells the three cases apart. For Low the base Draft is looked up and Low is stored after
// it. Medium has an empty BasePreset and is stored without a lookup. The lookup of Maximum finds
// nothing, no store follows it, and High stays undefined.
TEST_F(VisQualityParserFileTest, BasePresetDefinedEmptyOrUndefined) {
  Load("base_preset.xml");
  EXPECT_EQ(_tools.Preset(VisQuality::PresetLow),
            "=Low AAFactor=2 BasePreset=Draft Name=Low RenderMode=Static Shadows=true");
  EXPECT_EQ(_tools.Preset(VisQuality::PresetMedium), "=Medium BasePreset= Bloom=true Name=Medium");
  EXPECT_EQ(_tools.Preset(VisQuality::PresetHigh), "undefined");
  // A name that matches no preset ends up under PresetNone and keeps its text in Name.
  EXPECT_EQ(_tools.Preset(VisQuality::PresetNone), "=None Bloom=false Name=NoSuchPreset");
  EXPECT_THAT(_tools.calls, ElementsAre("ModifyPreset Draft ''", "GetPresetData Draft ''",
                                        "ModifyPreset Low ''", "ModifyPreset Medium ''",
                                        "GetPresetData Maximum ''", "ModifyPreset None ''"));
}

// Each row lists what the restricted elements leave behind in one mode. In dynamic mode the later
// definition of Low wins with Marker "dynamic", Medium is undefined, Shadows is forced to "false"
// instead of being disabled, and Bloom is hidden. The VR row shows what remains when neither the
// static nor the dynamic elements apply.
TEST_F(VisQualityParserFileTest, RenderModeRestrictsFourElements) {
  static const struct {
    VisQuality::RenderMode mode;
    const char* low;
    bool medium;
    bool shadowsDisabled;
    bool bloomHidden;
    const char* forcedShadows;
  } kCases[] = {
      {VisQuality::RenderModeStatic, "all", true, true, false, ""},
      {VisQuality::RenderModeDynamic, "dynamic", false, false, true, "false"},
      {VisQuality::RenderModeVR, "all", false, false, false, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(VisQuality::Convert(c.mode).ToStdString());
    // The mode is given at construction, so each row needs its own object; it also starts without
    // the presets of the previous row.
    LoggingTools tools(c.mode);
    tools.LoadDefinitionFile("render_mode.xml");
    VisQualityData low;
    tools.GetPresetData(VisQuality::PresetLow, low, "");
    ZULUnicodeString marker;
    low.GetValue("Marker", marker);
    EXPECT_EQ(marker, c.low);
    EXPECT_EQ(tools.Preset(VisQuality::PresetMedium) != "undefined", c.medium);
    // This check and those of SSAO and of the forced Bloom are the same for all three modes, so a
    // restriction must not spill over onto elements that have none.
    EXPECT_NE(tools.Preset(VisQuality::PresetHigh), "undefined");
    EXPECT_EQ(tools.Preset(VisQuality::PresetUltra), "undefined") << "removed in every mode";
    VisQualityParamList& list = tools.GetParamList();
    EXPECT_EQ(list.IsDisabled("Shadows"), c.shadowsDisabled);
    EXPECT_EQ(list.IsHidden("Bloom"), c.bloomHidden);
    EXPECT_TRUE(list.IsDisabled("SSAO"));
    // An empty text means that no value is forced.
    EXPECT_EQ(tools.GetForcedParamValue("Shadows", ""), c.forcedShadows);
    EXPECT_EQ(tools.GetForcedParamValue("Bloom", ""), "true");
  }
}

// With a German locale each dot in a preset value becomes a comma, in numbers and other texts
// alike: 0.5 turns into 0,5 and v1.2.3 into v1,2,3. The forced value stays 0.5 in both locales.
// The locale belongs to the whole process, so the switching is left to a child.
TEST_F(VisQualityParserFileTest, PresetValuesTakeTheLocaleSeparatorForcedValuesDoNot) {
  // The separator is asked at each reading: a process that switches its locale between two
  // readings gets each reading in the locale of its time, whichever comes first.
  for (bool germanFirst : {true, false}) {
    SCOPED_TRACE(germanFirst ? "German first" : "C first");
    ExpectInFreshProcess([&] {
      for (const char* locale : germanFirst ? std::vector<const char*>{"de_DE.UTF-8", "C"}
                                            : std::vector<const char*>{"C", "de_DE.UTF-8"}) {
        // setlocale returns null for a locale that is not installed and leaves the old one in
        // force, so going on would compare the text of the wrong locale.
        if (!std::setlocale(LC_ALL, locale)) {
          std::fprintf(stderr, "locale %s is missing (scripts/locale.sh makes it)\n", locale);
          return false;
        }
        const bool german = std::string(locale) != "C";
        // A new object for each reading, so that the second result cannot be a preset left over
        // from the first.
        LoggingTools tools;
        tools.LoadDefinitionFile("decimal_values.xml");
        if (!Report("preset", tools.Preset(VisQuality::PresetLow),
                    german ? "=Low LODQuality=0,5 Label=v1,2,3 Name=Low"
                           : "=Low LODQuality=0.5 Label=v1.2.3 Name=Low") ||
            !Report("forced", tools.GetForcedParamValue("LODQuality", "").ToStdString(), "0.5")) {
          return false;
        }
      }
      return true;
    });
  }
}

// Mode names are matched with their case, and a text that matches none is no error but means
// NoLink. The last element for a name decides, even when it has no "Mode".
TEST_F(VisQualityParserFileTest, LinkDynamicParamModes) {
  Load("link_modes.xml");
  static const struct {
    const char* name;
    VisQualityParamList::ELinkMode want;
  } kCases[] = {
      {"P1", VisQualityParamList::LinkDisable},
      {"P2", VisQualityParamList::LinkDisableIfNotActivated},
      {"P3", VisQualityParamList::LinkHideAndStretch},
      {"P4", VisQualityParamList::LinkHideIfNotActivated},
      {"P5", VisQualityParamList::NoLink},  // "disable" in lower case
      {"P6", VisQualityParamList::NoLink},  // no "Mode" resets an earlier link
      {"P7", VisQualityParamList::NoLink},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(_tools.GetParamList().GetDynamicLinkedToStaticMode(c.name), c.want);
  }
}

TEST_F(VisQualityParserFileTest, ElementsOfTheFormatAmongUnknownNames) {
  Load("elements.xml");
  VisQualityParamList& list = _tools.GetParamList();
  EXPECT_EQ(_tools.Params(), "Wrapped,Ungrouped,G1,InG1,AfterG1,G2,G3");
  EXPECT_EQ(list.GetType("G1"), VisQuality::ParamTypeGroup);
  EXPECT_EQ(list.GetGroup("InG1"), "G1");
  EXPECT_EQ(list.GetGroup("AfterG1"), "");
  EXPECT_TRUE(list.IsGroupExpanded("G1"));
  EXPECT_FALSE(list.IsGroupExpanded("G2"));
  EXPECT_FALSE(list.IsGroupExpanded("G3"));
  EXPECT_TRUE(list.IsRangeMergedWithPresets("InG1"));
  EXPECT_FALSE(list.IsRangeMergedWithPresets("Ungrouped"));
  EXPECT_EQ(Text(list.GetEnumValues("InG1")), "A,B,C");
  // Starting at -1 makes a GetRange that writes nothing fail the checks for 2 and 5.
  int min = -1;
  int max = -1;
  list.GetRange("Ungrouped", min, max);
  EXPECT_EQ(min, 2);
  EXPECT_EQ(max, 5);
  // "BadType" is missing from the names above too, so this asks about a parameter that is not in
  // the list, and the answer has to be false.
  EXPECT_FALSE(list.IsDisabled("BadType"));
  EXPECT_THAT(_tools.calls, ElementsAre("AddParamConditions Ungrouped;InG1 AfterG1=true 1",
                                        "AddParamConditions AfterG1 InG1!=A 0"));
  // The pointer is asserted first because the next line follows it. InG1 gets its one condition
  // from the joined names "Ungrouped;InG1"; the second call mentions it only inside a condition
  // for AfterG1.
  ASSERT_NE(_tools.GetParamConditions("InG1"), nullptr);
  EXPECT_EQ(_tools.GetParamConditions("InG1")->Size(), 1u);
}

// Unknown elements are passed over without a call on the tools object, so the list and the log
// both stay empty.
TEST_F(VisQualityParserFileTest, ADocumentWithoutKnownNamesChangesNothing) {
  Load("nothing_recognised.xml");
  EXPECT_THAT(_tools.Params(), IsEmpty());
  EXPECT_THAT(_tools.calls, IsEmpty());
}

// Elements take effect as they are read and nothing is taken back when the document breaks off, so
// a caller can be left with part of a definition.
TEST_F(VisQualityParserFileTest, WhatCameBeforeTheBreakStays) {
  Load("broken_off.xml");
  EXPECT_EQ(_tools.Params(), "BeforeBreak");
  EXPECT_EQ(_tools.Preset(VisQuality::PresetLow), "=Low BeforeBreak=true Name=Low");
}

TEST_F(VisQualityParserFileTest, AnExternalEntityIsNeverRead) {
  // From this folder a relative name in the entity could be opened, so a missing result means that
  // the entity was not followed, not merely that its file was out of reach.
  EnterFixtureFolder();
  Load("external_entity.xml");
  EXPECT_EQ(_tools.Params(), "Local");
}

// A file is read only when its name is found through ZULGraphicPath and the path contains ".xml".
// The text file in the third row has "xml" in its name but without the dot, which is not enough.
TEST_F(VisQualityParserFileTest, NothingIsReadWithoutAResolvedXmlPath) {
  static const struct {
    const char* label;
    const char* graphicPath;  // null: not set
    const char* fileName;
  } kCases[] = {
      {"null name", VQM_SOURCE_DIR "/definition/testdata", nullptr},
      {"unknown name", VQM_SOURCE_DIR "/definition/testdata", "missing.xml"},
      {"no .xml in the path", VQM_SOURCE_DIR "/definition/testdata", "definitions_not_xml.txt"},
      {"no path variable", nullptr, "elements.xml"},
      {"folder part in the name", VQM_SOURCE_DIR "/definition", "testdata/elements.xml"},
  };
  // Each pass sets or removes the variable itself, because the setting of the previous row would
  // otherwise still be in force.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    if (c.graphicPath) {
      setenv("ZULGraphicPath", c.graphicPath, 1);
    } else {
      unsetenv("ZULGraphicPath");
    }
    LoggingTools tools;
    tools.LoadDefinitionFile(c.fileName);
    EXPECT_THAT(tools.Params(), IsEmpty());
  }
  // The first folder does not exist and the two colons enclose an empty entry; the search has to
  // pass over both and reach the third.
  setenv("ZULGraphicPath", "no/such/folder::" VQM_SOURCE_DIR "/definition/testdata", 1);
  Load("link_modes.xml");
  EXPECT_EQ(_tools.Params(), "P1,P2,P3,P4,P5,P6,P7") << "later folders of the variable count";
}

}  // namespace
