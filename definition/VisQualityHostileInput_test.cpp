// Hostile definition files read by the static and the global-illumination tools: entity
// amplification, external entities and DTDs, huge nesting, attribute counts and sizes, bytes that
// are no XML, files cut off, and definition files that are no readable file. None may crash the
// reading, leak, read outside the document or lose what came before the fault; a correct file read
// afterwards by another tools object must read as it did before.
#include <expat.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "VisQuality.h"
#include "VisQualityData.h"
#include "VisQualityHostileInput_testing.h"
#include "VisQualityParamConditionList.h"
#include "VisQualityRepository.h"
#include "VisQualityToolsGIStatic.h"
#include "VisQualityToolsStatic.h"
#include "ZULGraphicCard.h"
#include "ZULHostSituation.h"
#include "ZULRecord.h"
#include "ZULSAXXMLReader.h"
#include "ZULTemporaryFolder_testing.h"

namespace {

namespace fs = std::filesystem;
using namespace hostile_input;

std::string Join(const ZULListValZULUnicodeString& list) {
  std::string text;
  for (const ZULUnicodeString& item : list) text += (text.empty() ? "" : ",") + item.ToStdString();
  return text;
}

// A tools class that keeps the names of the presets and forced values it is given, so that
// everything the reading left can be listed.
template <class Tools>
class Observed : public Tools {
 public:
  int ModifyPreset(VisQuality::PresetID id, const VisQualityData& data,
                   const ZULString& overrideName) override {
    presets.emplace(overrideName.ToStdString(), id);
    return Tools::ModifyPreset(id, data, overrideName);
  }
  void SetForcedParamValue(const ZULUnicodeString& name, const ZULUnicodeString& value,
                           const ZULUnicodeString& overrideName) override {
    forced.emplace(overrideName.ToStdString(), name.ToStdString());
    Tools::SetForcedParamValue(name, value, overrideName);
  }

  std::string Names() { return Join(this->GetParamList().GetList("")); }

  // Every definition held, one per line: parameters, presets and forced values.
  std::string Dump() {
    std::ostringstream out;
    VisQualityParamList& list = this->GetParamList();
    for (const ZULUnicodeString& name : list.GetList("")) {
      double min = 0;
      double max = 0;
      list.GetRange(name, min, max);
      VisQualityParamConditionList* rules = this->GetParamConditions(name);
      out << "param " << name.ToStdString() << " type " << list.GetType(name) << " group '"
          << list.GetGroup(name).ToStdString() << "' range " << min << ":" << max << " values "
          << Join(list.GetEnumValues(name)) << " rules " << (rules ? rules->Size() : 0u) << "\n";
    }
    for (const auto& preset : presets) {
      VisQualityData data;
      if (this->GetPresetData(preset.second, data, preset.first) != 0) continue;
      out << "preset " << preset.second << " '" << preset.first << "'";
      for (const auto& value : data.GetValues()) {
        out << " " << value.first.ToStdString() << "=" << value.second.ToStdString();
      }
      out << "\n";
    }
    for (const auto& value : forced) {
      out << "forced '" << value.first << "' " << value.second << "="
          << this->GetForcedParamValue(value.second, value.first).ToStdString() << "\n";
    }
    return out.str();
  }

  std::set<std::pair<std::string, VisQuality::PresetID>> presets;
  std::set<std::pair<std::string, std::string>> forced;
};

// What the static and the global-illumination tools hold after their readings.
struct Reading {
  std::string staticNames;
  std::string giNames;
  std::string staticDump;
  std::string giDump;
};

// The resident memory of the process, current ("VmRSS") or peak ("VmHWM"), in MB.
long MemoryMB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(line.find(':') + 1)) / 1024;
  }
  return -1;
}

// The time and the growth of the peak resident memory that body takes.
struct Cost {
  double seconds;
  long peakGrowthMB;
};
Cost Measure(const std::function<void()>& body) {
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from the current size
  const long before = MemoryMB("VmRSS");
  const auto start = std::chrono::steady_clock::now();
  body();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {elapsed.count(), MemoryMB("VmHWM") - before};
}

class VisQualityHostileInputTest : public ::testing::Test {
 protected:
  VisQualityHostileInputTest() {
    ZULHostSituation::Reset();
    ZULHostSituation situation;
    situation.gpuName = "NVIDIA T1000 8GB";
    situation.gpuVendorId = VendorNVIDIA;
    situation.Apply();
    std::setlocale(LC_ALL, "C");
    // Open to every user, so that a reader without privileges reaches the files in it.
    fs::permissions(_dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    UseGraphicPath(_dir.string() + ":" + kFixtures);
  }
  ~VisQualityHostileInputTest() override { unsetenv("ZULGraphicPath"); }

  static void UseGraphicPath(const std::string& path) { setenv("ZULGraphicPath", path.c_str(), 1); }

  // Makes content the definition file of both kinds of tools.
  void Place(const std::string& content) {
    WriteFile(_dir / kStaticFile, content);
    WriteFile(_dir / kGIFile, content);
  }
  void PlaceFixture(const std::string& name) { Place(ReadFile(fs::path(kFixtures) / name)); }

  // Fresh static and global-illumination tools read first, when given, the file earlier, then
  // their definition files.
  static Reading Read(const char* earlier = "earlier.xml") {
    Observed<VisQualityToolsStatic> staticTools;
    Observed<VisQualityToolsGIStatic> giTools;
    if (earlier) {
      staticTools.LoadDefinitionFile(earlier);
      giTools.LoadDefinitionFile(earlier);
    }
    staticTools.LoadDefinitionFile(kStaticFile);
    giTools.LoadDefinitionFile(kGIFile);
    return {staticTools.Names(), giTools.Names(), staticTools.Dump(), giTools.Dump()};
  }

  // Fresh tools read the correct fixture file.
  static Reading ReadValid() {
    Observed<VisQualityToolsStatic> staticTools;
    Observed<VisQualityToolsGIStatic> giTools;
    staticTools.LoadDefinitionFile("valid.xml");
    giTools.LoadDefinitionFile("valid.xml");
    return {staticTools.Names(), giTools.Names(), staticTools.Dump(), giTools.Dump()};
  }

  // Both tools hold exactly the parameters names, the preset of earlier.xml and, with "Before"
  // among the names, the preset that followed it.
  static void ExpectKept(const Reading& reading, const std::string& names) {
    for (const std::string* dump : {&reading.staticDump, &reading.giDump}) {
      EXPECT_NE(dump->find("preset 4 '' =High Earlier=4"), std::string::npos) << *dump;
      if (names.find("Before") != std::string::npos) {
        EXPECT_NE(dump->find("preset 2 '' =Low Before=true Name=Low"), std::string::npos) << *dump;
      }
    }
    EXPECT_EQ(reading.staticNames, names);
    EXPECT_EQ(reading.giNames, names);
  }

  ZULTemporaryFolder _folder{"VisQualityHostileInput"};
  const fs::path& _dir = _folder.Path();
};

bool operator==(const Reading& a, const Reading& b) {
  return a.staticNames == b.staticNames && a.giNames == b.giNames && a.staticDump == b.staticDump &&
         a.giDump == b.giDump;
}

TEST_F(VisQualityHostileInputTest, AFaultStopsTheReadingAndKeepsWhatCameBefore) {
  static const struct {
    const char* fixture;
    const char* names;  // of both tools, after earlier.xml and the fixture
  } kCases[] = {
      {"billion_laughs.xml", "Earlier,Before"}, {"laughs_in_content.xml", "Earlier,Before"},
      {"cut_in_tag.xml", "Earlier,Before"},     {"nul_byte.xml", "Earlier,Before"},
      {"invalid_utf8.xml", "Earlier,Before"},   {"empty.xml", "Earlier"},
  };
  const Reading valid = ReadValid();
  ASSERT_EQ(valid.staticNames, "Lighting,Shadows,ShadowQuality,Samples");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fixture);
    PlaceFixture(c.fixture);
    Reading reading;
    const Cost cost = Measure([&] { reading = Read(); });
    ExpectKept(reading, c.names);
    EXPECT_EQ(reading.staticDump.find("lol"), std::string::npos);
    if (!kSanitized) {
      EXPECT_LT(cost.peakGrowthMB, 64);
    }
    EXPECT_TRUE(ReadValid() == valid) << "a later correct file reads as before";
  }
}

TEST_F(VisQualityHostileInputTest, BytesThatAreNoUtf8EndTheReading) {
  static const struct {
    const char* label;
    const char* bytes;
  } kCases[] = {
      {"lead byte without continuation", "\xc3\x28"},
      {"lone continuation byte", "\x80"},
      {"overlong slash", "\xc0\xaf"},
      {"surrogate", "\xed\xa0\x80"},
      {"above U+10FFFF", "\xf4\x90\x80\x80"},
      {"never a UTF-8 byte", "\xff"},
      {"cut multi-byte sequence at the end of a value", "\xe2\x82"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    Place(std::string("<R><Param Name=\"Before\" Type=\"Bool\"/>") +
          "<PresetDef Name=\"Low\" Before=\"true\"/><Param Name=\"Bad" + c.bytes +
          "\" Type=\"Bool\"/><Param Name=\"After\" Type=\"Bool\"/></R>");
    ExpectKept(Read(), "Earlier,Before");
  }
}

TEST_F(VisQualityHostileInputTest, ExternalEntitiesAndDTDsAreNeverRead) {
  // The fixtures name /etc/hostname; copies of them name a file of ours whose content would show.
  const std::string element = "<Param Name=\"Leaked\" Type=\"Bool\"/><PresetDef Name=\"Ultra\"/>";
  const std::string declarations =
      "<!ATTLIST PresetDef Leaked CDATA \"SECRET\"><!ENTITY inner \"SECRET\">";
  static const struct {
    const char* fixture;
    bool declares;  // the file is read as a DTD, not as an element
    const char* names;
  } kCases[] = {
      {"external_entity.xml", false, "Earlier,Before,After"},
      {"external_entity_in_value.xml", false, "Earlier,Before"},
      {"external_dtd.xml", true, "Earlier,Before,After"},
      {"external_parameter_entity.xml", true, "Earlier,Before,After"},
  };
  const Reading valid = ReadValid();
  const fs::path secret = _dir / "secret.txt";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fixture);
    PlaceFixture(c.fixture);
    const Reading hostname = Read();
    ExpectKept(hostname, c.names);

    WriteFile(secret, c.declares ? declarations : element);
    std::string text = ReadFile(fs::path(kFixtures) / c.fixture);
    text.replace(text.find("/etc/hostname"), 13, secret.string());
    Place(text);
    const Reading ours = Read();
    ExpectKept(ours, c.names);
    EXPECT_EQ(ours.staticDump, hostname.staticDump);
    EXPECT_EQ(ours.giDump, hostname.giDump);
    for (const char* word : {"Leaked", "SECRET", "Ultra"}) {
      EXPECT_EQ(ours.staticDump.find(word), std::string::npos) << ours.staticDump;
      EXPECT_EQ(ours.giDump.find(word), std::string::npos) << ours.giDump;
    }
    EXPECT_TRUE(ReadValid() == valid);
  }
}

// One entity of 64 KiB, referred to 20,000 times: 1.3 GB once expanded.
TEST_F(VisQualityHostileInputTest, QuadraticBlowUpIsRefusedWithinBoundedMemory) {
  static const struct {
    const char* label;
    const char* open;
    const char* close;
  } kCases[] = {
      {"in an attribute value", "<PresetDef Name=\"Medium\" Blow=\"", "\"/>"},
      {"in character data", "<Text>", "</Text>"},
  };
  const Reading valid = ReadValid();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    std::string text = "<!DOCTYPE R [<!ENTITY big \"" + std::string(64 * 1024, 'x') + "\">]><R>";
    text += "<Param Name=\"Before\" Type=\"Bool\"/><PresetDef Name=\"Low\" Before=\"true\"/>";
    text += c.open;
    for (int i = 0; i < 20000; ++i) text += "&big;";
    text += c.close;
    text += "<Param Name=\"After\" Type=\"Bool\"/></R>";
    Place(text);
    Reading reading;
    const Cost cost = Measure([&] { reading = Read(); });
    ExpectKept(reading, "Earlier,Before");
    std::printf("[ figures  ] quadratic blow-up %s: %.2f s, peak +%ld MB\n", c.label, cost.seconds,
                cost.peakGrowthMB);
    if (!kSanitized) {
      EXPECT_LT(cost.peakGrowthMB, 128);
    }
    EXPECT_TRUE(ReadValid() == valid);
  }
}

TEST_F(VisQualityHostileInputTest, DTDDefaultValuesGivenToEveryElementStopTheReadingEarly) {
  // Fifty default values of 100,000 bytes each for every X: 5 MB per X of a 181 KB file, which
  // would be gigabytes of values; the document's bound stops the reading after the third X.
  std::string text = "<!DOCTYPE R [<!ENTITY k \"" + std::string(1000, 'k') + "\"><!ATTLIST X";
  for (int i = 0; i < 50; ++i) {
    text += " a" + std::to_string(i) + " CDATA \"";
    for (int j = 0; j < 100; ++j) text += "&k;";
    text += "\"";
  }
  text += ">]><R><Param Name=\"Before\" Type=\"Bool\"/><PresetDef Name=\"Low\" Before=\"true\"/>";
  while (text.size() < 181000) text += "<X/>\n";
  text += "<Param Name=\"After\" Type=\"Bool\"/></R>";
  Place(text);
  const Reading valid = ReadValid();
  Reading reading;
  const Cost cost = Measure([&] { reading = Read(); });
  ExpectKept(reading, "Earlier,Before");
  std::printf("[ figures  ] DTD default values: %.2f s, peak +%ld MB\n", cost.seconds,
              cost.peakGrowthMB);
  if (!kSanitized) {
    EXPECT_LT(cost.peakGrowthMB, 128);
  }
  EXPECT_TRUE(ReadValid() == valid);
}

TEST_F(VisQualityHostileInputTest, NestedElementsUpToTheReadersDepthAndPastIt) {
  static const struct {
    const char* label;
    const char* open;
    const char* close;
    const char* names;
  } kCases[] = {
      {"unknown elements", "<Nest>", "</Nest>", "Earlier,Before,Deep,After"},
      {"groups: each end tag ends the current group", "<ParamGroup Name=\"G\">", "</ParamGroup>",
       "Earlier,Before,G,Deep,After"},
      {"skipped sections: the first inner end tag ends the skipping",
       "<AppOverride EnvVar=\"VQM_HOSTILE_UNSET\">", "</AppOverride>", "Earlier,Before,After"},
  };
  const Reading valid = ReadValid();
  // The document element and the inner Param take two levels of the reader's depth; past the
  // depth the reading stops at the first element too deep, as at any XML error.
  for (int depth : {ZULSAXXMLReader::kMaxDepth - 2, 100000}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(c.label) + " " + std::to_string(depth));
      std::string text = "<R><Param Name=\"Before\" Type=\"Bool\"/>";
      text += "<PresetDef Name=\"Low\" Before=\"true\"/>";
      for (int i = 0; i < depth; ++i) text += c.open;
      text += "<Param Name=\"Deep\" Type=\"Bool\"/>";
      for (int i = 0; i < depth; ++i) text += c.close;
      text += "<Param Name=\"After\" Type=\"Bool\"/></R>";
      Place(text);
      Reading reading;
      const Cost cost = Measure([&] { reading = Read(); });
      if (depth <= ZULSAXXMLReader::kMaxDepth) {
        ExpectKept(reading, c.names);
        EXPECT_NE(reading.staticDump.find("param After type 1 group ''"), std::string::npos);
      } else {
        const std::string names = c.names;
        ExpectKept(reading, names.substr(0, std::min(names.find(",Deep"), names.find(",After"))));
      }
      std::printf("[ figures  ] %d nested %s: %.2f s, peak +%ld MB\n", depth, c.label, cost.seconds,
                  cost.peakGrowthMB);
      if (!kSanitized) {
        EXPECT_LT(cost.peakGrowthMB, 256);
      }
      EXPECT_TRUE(ReadValid() == valid);
    }
  }
}

TEST_F(VisQualityHostileInputTest, APresetDefWithFiftyThousandAttributes) {
  std::string text = "<R><Param Name=\"Before\" Type=\"Bool\"/>";
  text += "<PresetDef Name=\"Low\" Before=\"true\"";
  for (int i = 0; i < 50000; ++i)
    text += " A" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  text += "/><Param Name=\"After\" Type=\"Bool\"/></R>";
  Place(text);
  Observed<VisQualityToolsStatic> staticTools;
  Observed<VisQualityToolsGIStatic> giTools;
  const Cost cost = Measure([&] {
    staticTools.LoadDefinitionFile(kStaticFile);
    giTools.LoadDefinitionFile(kGIFile);
  });
  std::printf("[ figures  ] 50,000 attributes: %.2f s, peak +%ld MB\n", cost.seconds,
              cost.peakGrowthMB);
  for (VisQualityToolsImpl* tools : {static_cast<VisQualityToolsImpl*>(&staticTools),
                                     static_cast<VisQualityToolsImpl*>(&giTools)}) {
    VisQualityData low;
    ASSERT_EQ(tools->GetPresetData(VisQuality::PresetLow, low, ""), 0);
    EXPECT_EQ(low.GetValues().size(), 50003u) << "Name, Before, the 50,000 and the identifier";
    ZULUnicodeString last;
    EXPECT_EQ(low.GetValue("A49999", last), 0);
    EXPECT_EQ(last, "49999");
  }
  EXPECT_EQ(staticTools.Names(), "Before,After");
  EXPECT_EQ(giTools.Names(), "Before,After");
}

// The time of reading a file of megabytes MB by both tools, and the peak memory it takes.
Cost ReadLargeFile(const fs::path& dir, int megabytes, std::string& staticDump) {
  WriteLargeFile(dir / kStaticFile, megabytes);
  fs::copy_file(dir / kStaticFile, dir / kGIFile, fs::copy_options::overwrite_existing);
  Observed<VisQualityToolsStatic> staticTools;
  Observed<VisQualityToolsGIStatic> giTools;
  const Cost cost = Measure([&] {
    staticTools.LoadDefinitionFile(kStaticFile);
    giTools.LoadDefinitionFile(kGIFile);
  });
  staticDump = staticTools.Dump();
  EXPECT_EQ(giTools.GetParamList().GetList("").Size(), 3002);
  EXPECT_FALSE(giTools.GetParamList().IsDisabled("E7")) << "disabled in the static mode only";
  return cost;
}

TEST_F(VisQualityHostileInputTest, AHundredMegabyteFileInProportionalTimeAndBoundedMemory) {
  // The sanitizers make the reading several times slower; the small file still shows the
  // proportion there, the large one is read only in the plain build.
  const int large = kSanitized ? 20 : 100;
  std::string smallDump;
  std::string largeDump;
  const Cost small = ReadLargeFile(_dir, large / 10, smallDump);
  const Cost big = ReadLargeFile(_dir, large, largeDump);
  std::printf("[ figures  ] %d MB: %.2f s, peak +%ld MB; %d MB: %.2f s, peak +%ld MB\n", large / 10,
              small.seconds, small.peakGrowthMB, large, big.seconds, big.peakGrowthMB);
  EXPECT_NE(largeDump.find("param E999 type 4 group 'G999' range 0:0 values Low,High rules 0"),
            std::string::npos);
  EXPECT_NE(largeDump.find("param After type 1"), std::string::npos);
  EXPECT_LT(big.seconds, 25 * small.seconds + 1.0)
      << "ten times the size, about ten times the time";
  if (!kSanitized) {
    EXPECT_LT(big.peakGrowthMB, 64) << "the file is read in chunks, never whole";
    EXPECT_LT(big.peakGrowthMB, small.peakGrowthMB + 32);
  }
}

TEST_F(VisQualityHostileInputTest, NoReadableFileInPlaceOfTheDefinitionFile) {
  const Reading valid = ReadValid();
  fs::create_directory(_dir / kStaticFile);
  fs::create_directory(_dir / kGIFile);
  ExpectKept(Read(), "Earlier");

  // A directory in place of the file does not hide a file of a later directory of the path.
  const fs::path later = _dir / "later";
  fs::create_directory(later);
  fs::copy_file(fs::path(kFixtures) / "valid.xml", later / kStaticFile);
  fs::copy_file(fs::path(kFixtures) / "valid.xml", later / kGIFile);
  UseGraphicPath(_dir.string() + ":" + later.string() + ":" + kFixtures);
  const Reading fromLater = Read(nullptr);
  EXPECT_EQ(fromLater.staticDump, valid.staticDump);
  EXPECT_EQ(fromLater.giDump, valid.giDump);
  EXPECT_TRUE(ReadValid() == valid);
}

TEST_F(VisQualityHostileInputTest, AnUnreadableDefinitionFileIsNotRead) {
  PlaceFixture("valid.xml");
  fs::permissions(_dir / kStaticFile, fs::perms::none);
  fs::permissions(_dir / kGIFile, fs::perms::none);
  // Files are readable whatever their mode for root: the reading runs as another user then.
  std::fflush(stdout);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    if (access((_dir / kStaticFile).c_str(), R_OK) == 0) _exit(3);
    const Reading reading = Read(nullptr);
    _exit(reading.staticNames.empty() && reading.giNames.empty() && reading.staticDump.empty() ? 0
                                                                                               : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: something was read; 2: no other user; 3: still readable";
}

TEST_F(VisQualityHostileInputTest, GraphicPathsWithEmptyRelativeOrOverlongEntries) {
  const fs::path dir = _dir / "defs";
  fs::create_directory(dir);
  fs::copy_file(fs::path(kFixtures) / "valid.xml", dir / kStaticFile);
  fs::copy_file(fs::path(kFixtures) / "valid.xml", dir / kGIFile);
  std::string deep = "/";
  while (deep.size() < 5000) deep += "overlong/";
  const Reading valid = ReadValid();
  static const struct {
    const char* label;
    const char* path;  // % stands for the folder that holds the files
    bool found;
  } kCases[] = {
      {"empty", "", false},
      {"only separators", ":::", false},
      {"empty entries around the folder", "::%::", true},
      {"relative entries that name nothing", "no/such/folder:./missing:%", true},
      {"an entry through .. to a folder without the files", "%/..:%", true},
      {"an entry longer than any path", "#:%", true},
      {"only an entry longer than any path", "#", false},
      {"the file's name as a folder", "%/VisQualityPresetDefinition.xml:%", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    std::string path;
    for (const char* p = c.path; *p; ++p) {
      path += *p == '%' ? dir.string() : *p == '#' ? deep : std::string(1, *p);
    }
    UseGraphicPath(path);
    const Reading reading = Read(nullptr);
    EXPECT_EQ(reading.staticDump, c.found ? valid.staticDump : "");
    EXPECT_EQ(reading.giDump, c.found ? valid.giDump : "");
  }
  std::string many(100000, ':');
  UseGraphicPath(many + dir.string());
  EXPECT_EQ(Read(nullptr).staticDump, valid.staticDump) << "100,000 empty entries first";
}

TEST(VisQualityExpatTest, TheLinkedExpatIsTheOneBuiltForAndRefusesAmplification) {
  const XML_Expat_Version version = XML_ExpatVersionInfo();
  EXPECT_EQ(version.major, XML_MAJOR_VERSION);
  EXPECT_EQ(version.minor, XML_MINOR_VERSION);
  EXPECT_EQ(version.micro, XML_MICRO_VERSION);
  // 2.4.0 brought the protection against entity amplification that the reader relies on.
  EXPECT_GE(version.major * 10000 + version.minor * 100 + version.micro, 20400)
      << XML_ExpatVersion();
}

}  // namespace
