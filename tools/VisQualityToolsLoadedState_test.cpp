// What the four tools classes hold after reading the bundled examples and the benchmark's
// generated files, written out in full (every parameter with its type, group, ranges,
// enumeration values, display texts and marks; every rule; every forced value; every preset of
// every application override) and compared with the dumps in tools/testdata/loaded. The dumps
// were written by the library before its loading was reworked for speed: any change in what a
// file yields shows here, line by line.
//
// To accept a deliberate change, run the test with VQM_WRITE_LOADED_STATE=<folder>: it writes
// the dumps there instead of comparing them. On a mismatch the dump as read is written beside
// the test binary (<name>.actual).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BenchDefinition.h"
#include "VisQualityNLSServices.h"
#include "VisQualityParamConditionList.h"
#include "VisQualityParamList.h"
#include "VisQualityToolsImpl.h"
#include "VisQualityTools_testing.h"
#include "ZULGraphicCard.h"
#include "ZULMsgCatalog.h"

namespace {

// The order fixes the order of the sections in each dump, so adding or moving a class means
// writing the dumps again.
const char* const kClasses[] = {"VisQualityToolsStatic", "VisQualityToolsDynamic",
                                "VisQualityToolsVR", "VisQualityToolsGIStatic"};

// The quotes make empty texts and leading or trailing blanks visible in the dump.
std::string Text(const ZULUnicodeString& text) { return "\"" + text.ToStdString() + "\""; }

// Seventeen significant digits tell any two doubles apart, so even a change in the last bit shows:
// 0.1 is written as 0.10000000000000001. The longest such text has 24 characters, so the buffer
// suffices.
std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The application override names that file declares, in file order.
std::vector<std::string> OverrideNames(const std::string& file) {
  // The file is searched as plain text, independently of the reader under test. A file that cannot
  // be opened gives an empty text and so no names.
  std::ifstream in(file, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Name must be the first attribute and stand in double quotes, otherwise the override is left
  // out of the dump. The captured text is taken as written, with XML entities not decoded and
  // repeated names kept.
  static const std::regex kOverride("<AppOverride\\s+Name=\"([^\"]*)\"");
  std::vector<std::string> names;
  for (std::sregex_iterator it(content.begin(), content.end(), kOverride), end; it != end; ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

// Writes one long line for the parameter, then indented lines for its enumeration values, list
// members and rules. A change to this layout makes the checked-in dumps differ, even when loading
// yields the same.
void DumpParam(VisQualityToolsImpl& tools, const ZULUnicodeString& name, std::ostream& out) {
  VisQualityParamList& list = tools.GetParamList();
  // The start value -7 is a marker: where a getter leaves its arguments untouched, the dump shows
  // -7 and not an arbitrary number.
  int iMin = -7, iMax = -7, iSoftMin = -7, iSoftMax = -7;
  double rMin = -7, rMax = -7, rSoftMin = -7, rSoftMax = -7;
  // Both overloads are called for each parameter whatever its type, so the dump also records what
  // the integer getter answers for a decimal parameter and the reverse.
  list.GetRange(name, iMin, iMax);
  list.GetRange(name, rMin, rMax);
  list.GetSoftRange(name, iSoftMin, iSoftMax);
  list.GetSoftRange(name, rSoftMin, rSoftMax);
  out << "param " << Text(name) << " type " << list.GetType(name) << " group "
      << Text(list.GetGroup(name)) << " range " << iMin << " " << iMax << " " << Number(rMin) << " "
      << Number(rMax) << " soft " << iSoftMin << " " << iSoftMax << " " << Number(rSoftMin) << " "
      << Number(rSoftMax) << " disabled " << list.IsDisabled(name) << " hidden "
      << list.IsHidden(name) << " expanded " << list.IsGroupExpanded(name) << " merged "
      << list.IsRangeMergedWithPresets(name) << " link " << list.GetDynamicLinkedToStaticMode(name)
      << " dynamicLinkType " << tools.GetDynamicLinkType(name) << " shortHelp "
      << Text(list.GetRangeShortHelp(name)) << "\n";
  const ZULListValZULUnicodeString& values = list.GetEnumValues(name);
  // These lists count from 1 to Size() inclusive, unlike the rules further down, which count from
  // 0.
  for (int i = 1; i <= values.Size(); ++i) {
    out << "  value " << Text(values[i]) << " shown as "
        << Text(VisQualityNLSServices::GetParamNLSValue(name, values[i])) << "\n";
  }
  const ZULListValZULUnicodeString& members = list.GetList(name);
  for (int i = 1; i <= members.Size(); ++i) out << "  member " << Text(members[i]) << "\n";
  const VisQualityParamConditionList* rules = tools.GetParamConditions(name);
  // A parameter without rules can give a null pointer, which the loop condition tests before it
  // asks for the size.
  for (unsigned int r = 0; rules && r < rules->Size(); ++r) {
    out << "  rule modifier " << (*rules)[r].modifier << ":";
    for (const auto& condition : (*rules)[r].conditions) {
      out << " " << Text(condition.param) << (condition.op == 0 ? "=" : "!=")
          << Text(condition.value);
    }
    out << "\n";
  }
}

void DumpPresets(VisQualityToolsImpl& tools, const std::vector<std::string>& overrides,
                 std::ostream& out) {
  // The loop goes one past the last user preset, to record the answer for an id outside the range
  // as well.
  for (int i = VisQuality::PresetNone; i <= VisQuality::PresetUserPreset10 + 1; ++i) {
    const auto id = static_cast<VisQuality::PresetID>(i);
    VisQualityData base;
    // A result of 0 means that the preset was found. It is kept because the overrides below are
    // compared with it.
    const int found = tools.GetPresetData(id, base, "");
    out << "preset " << i << (found == 0 ? "" : " absent") << " defined "
        << tools.IsPresetDefined(id) << "\n";
    for (const auto& [name, value] : base.GetValues()) {
      out << "  " << Text(name) << " " << Text(value) << "\n";
    }
    for (const std::string& overrideName : overrides) {
      VisQualityData data;
      const int inOverride = tools.GetPresetData(id, data, overrideName.c_str());
      // Only differences from the base are written. Both the result and the data must match: an
      // override that finds an empty preset where the base finds none is still dumped.
      if (inOverride == found && data == base) continue;  // the base answers
      out << "  override " << Text(overrideName.c_str()) << (inOverride == 0 ? "" : " absent")
          << "\n";
      for (const auto& [name, value] : data.GetValues()) {
        out << "    " << Text(name) << " " << Text(value) << "\n";
      }
    }
  }
}

void DumpForcedValues(VisQualityToolsImpl& tools, const std::vector<std::string>& overrides,
                      std::ostream& out) {
  // The empty name stands for the base values, which are therefore written before those of the
  // application overrides.
  std::vector<std::string> names{""};
  names.insert(names.end(), overrides.begin(), overrides.end());
  const ZULListValZULUnicodeString& params = tools.GetGroupParams("");
  for (const std::string& overrideName : names) {
    for (int i = 1; i <= params.Size(); ++i) {
      const ZULUnicodeString& value = tools.GetForcedParamValue(params[i], overrideName.c_str());
      // An empty text means that no value is forced, so most combinations of override and
      // parameter need no line.
      if (value.GetLength() == 0) continue;
      out << "forced " << Text(overrideName.c_str()) << " " << Text(params[i]) << " " << Text(value)
          << "\n";
    }
  }
}

// Loads file (in the graphic path) into a tools object of each class and writes all it holds.
std::string Dump(const std::string& folder, const char* file) {
  std::ostringstream out;
  // The folder serves only this search. LoadDefinitionFile gets the bare file name and looks in
  // the graphic path, so UseFolder must have been called with the same folder beforehand.
  const std::vector<std::string> overrides = OverrideNames(folder + "/" + file);
  for (const char* className : kClasses) {
    // Each class and file gets a fresh object, so nothing loaded earlier can leak into a later
    // section.
    Tools tools = Create(className);
    EXPECT_TRUE(tools) << className;
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // string, hence the check and the skip.
    if (!tools) continue;
    tools->LoadDefinitionFile(file);
    out << "== " << className << " reading " << file << "\n";
    const ZULListValZULUnicodeString& params = tools->GetGroupParams("");
    for (int i = 1; i <= params.Size(); ++i) DumpParam(*tools, params[i], out);
    // A name that no file declares records the answers for an unknown parameter: its type, ranges
    // and flags.
    DumpParam(*tools, "NoSuchParameter", out);
    DumpForcedValues(*tools, overrides, out);
    DumpPresets(*tools, overrides, out);
  }
  return out.str();
}

// Binary mode keeps the line ends as they are, so the comparison is byte for byte. A missing file
// reads as an empty text, which ExpectDump reports.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compares dump with the checked-in dump name, or writes it when asked to.
void ExpectDump(const std::string& name, const std::string& dump) {
  // With the variable set nothing is compared, so the test then says nothing about the loaded
  // state. The folder must exist, as the stream does not create it.
  if (const char* folder = std::getenv("VQM_WRITE_LOADED_STATE")) {
    std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << dump;
    return;
  }
  const std::string expected =
      ReadFile(std::filesystem::path(VQM_SOURCE_DIR) / "tools/testdata/loaded" / name);
  ASSERT_FALSE(expected.empty()) << name << " is missing";
  // The whole texts decide about equality. The loop below serves to find the line to report.
  if (dump == expected) return;
  std::ofstream(name + ".actual", std::ios::binary) << dump;
  std::istringstream got(dump), want(expected);
  std::string gotLine, wantLine;
  for (int line = 1;; ++line) {
    const bool more = static_cast<bool>(std::getline(got, gotLine));
    const bool wanted = static_cast<bool>(std::getline(want, wantLine));
    // The loop stops when both texts are used up, not at the end of the shorter one, so surplus
    // lines at the end of either are compared too.
    if (!more && !wanted) break;
    ASSERT_EQ(wantLine, gotLine) << name << ", first difference at line " << line
                                 << "; the whole dump is in " << name << ".actual";
  }
}

class VisQualityToolsLoadedStateTest : public ::testing::Test {
 protected:
  VisQualityToolsLoadedStateTest() {
    std::setlocale(LC_ALL, "C");
    // A value left in the caller's shell must not reach the code under test, since the dumps have
    // to come out the same on each machine.
    for (const char* name :
         {"UVT_LOG_NAME", "DENOISER_BATCH_TEST", "VisQualityGPUName", "VisQualityGPUVendor",
          "VIS_VQM_NOSUPPORTEDALGO", "VisQualitySafeMode"}) {
      unsetenv(name);
    }
    // The card is pinned because the dump records which parameters are disabled, and that can
    // depend on the graphics card. The reset comes first, as it would undo the values set after
    // it.
    ZULResetGraphicCard();
    ZULSetGraphicCardName("NVIDIA GeForce RTX 4090");
    ZULSetGraphicCardVendorID(VendorNVIDIA);
    ZULSetGraphicCardVendor("NVIDIA");
  }
  ~VisQualityToolsLoadedStateTest() override {
    unsetenv("ZULGraphicPath");
    unsetenv("ZULMsgCatalogPath");
    ZULMsgCatalog::Reset();
    ZULResetGraphicCard();
  }

  // Must run before Dump. The catalogue is reset after its path has changed, so that display texts
  // already read from another folder are not used again.
  static void UseFolder(const std::string& folder, const std::string& catalogs) {
    setenv("ZULGraphicPath", folder.c_str(), 1);
    setenv("ZULMsgCatalogPath", catalogs.c_str(), 1);
    ZULMsgCatalog::Reset();
  }
};

TEST_F(VisQualityToolsLoadedStateTest, BundledExamples) {
  const std::string examples = VQM_SOURCE_DIR "/examples";
  UseFolder(examples, examples + "/catalogs");
  ExpectDump("examples.txt", Dump(examples, "VisQualityPresetDefinition.xml") +
                                 Dump(examples, "VisQualityGIPresetDefinition.xml"));
}

// Block 0 with the base presets, two more blocks with their application overrides.
TEST_F(VisQualityToolsLoadedStateTest, BenchmarkFiles) {
  using Kind = BenchDefinition::EKind;
  // The process id in the name keeps test runs that go on at the same time out of each other's
  // files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vqm-loaded-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const int blocks = 3;
  // One catalogue serves both kinds of file, so the value pairs of both are joined before it is
  // written.
  auto pairs = BenchDefinition::EnumValues(Kind::KindNative, blocks);
  const auto giPairs = BenchDefinition::EnumValues(Kind::KindGI, blocks);
  pairs.insert(pairs.end(), giPairs.begin(), giPairs.end());
  ASSERT_TRUE(BenchDefinition::WriteCatalog(pairs, (folder / "VisQualityTools.msg").string()));
  std::string dump;
  UseFolder(folder.string(), folder.string());
  for (Kind kind : {Kind::KindNative, Kind::KindGI}) {
    const char* file = BenchDefinition::FileName(kind);
    // A count of 0 would leave a file without content, whose dump would test nothing.
    ASSERT_GT(BenchDefinition::Write(kind, blocks, (folder / file).string()).blocks, 0);
    dump += Dump(folder.string(), file);
  }
  // The dump is already in memory, so the folder can go before a comparison that may fail.
  std::filesystem::remove_all(folder);
  ExpectDump("bench.txt", dump);
}

// The small files of the reader's tests: odd range texts, decimal values, sections, broken XML.
TEST_F(VisQualityToolsLoadedStateTest, ReaderTestFiles) {
  const std::string folder = VQM_SOURCE_DIR "/definition/testdata";
  UseFolder(folder, VQM_SOURCE_DIR "/examples/catalogs");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".xml") files.push_back(entry.path().filename().string());
  }
  // The directory iterator gives no fixed order. Without sorting, the sections could change places
  // from one machine to the next and the dump would differ.
  std::sort(files.begin(), files.end());
  std::string dump;
  for (const std::string& file : files) dump += Dump(folder, file.c_str());
  ExpectDump("reader.txt", dump);
}

}  // namespace
