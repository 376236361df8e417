// The process-wide values that the library makes once, at their first use, made by several threads
// at the same time: the GPU identity of the parser (test-harness flag, "VisQualityGPUName" and
// "VisQualityGPUVendor"), the "VIS_VQM_NOSUPPORTEDALGO" flag, the recorder flag of the display
// texts and the test-run flag of the global-illumination tools, the empty texts and lists that
// queries of undefined names answer, the decimal separators of ranges and preset values, and the
// whole map of a quality record written over another, asked for through copies in every thread.
//
// Built and run under ThreadSanitizer only (scripts/tsan.sh), which reports any access to them
// that is not ordered by their one-time initialisation. The test must be the first user of these
// values in its process, so the program holds this one test. The display-text tables have no
// lock by design: their registrations run one thread at a time here too.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VisQuality.h"
#include "VisQualityData.h"
#include "VisQualityDefinitionHost_testing.h"
#include "VisQualityGPUIdentity.h"
#include "VisQualityNLSServices.h"
#include "VisQualityParser.h"
#include "VisQualityServicesForEditor.h"
#include "VisQualityToolsGIStatic.h"
#include "VisQualityToolsStatic.h"
#include "ZULGraphicCard.h"
#include "ZULRenderingCapabilities.h"

namespace {

constexpr int kThreads = 8;

// Lets the threads go all at once, so that their first uses meet.
class StartGate {
 public:
  void Wait() {
    std::unique_lock<std::mutex> lock(_mutex);
    if (++_waiting == kThreads) _open.notify_all();
    _open.wait(lock, [this] { return _waiting == kThreads; });
  }

 private:
  std::mutex _mutex;
  std::condition_variable _open;
  int _waiting = 0;
};

// What one thread saw, compared across threads afterwards.
struct Outcome {
  std::string gpuName;
  std::string gpuVendor;
  std::string preset;
  double realMax = 0;
  bool undefinedAnswersEmpty = false;
  std::size_t layeredPairs = 0;
};

void Start(VisQualityParser& parser, const char* element,
           std::initializer_list<std::pair<const char*, const char*>> attributes) {
  parser.StartElement("", element, element, VisQualityDefinitionHost::Attributes(attributes));
  parser.EndElement("", element, element);
}

// One thread's reading of a small definition, from its own tools object and parser.
Outcome ReadDefinitions(StartGate& gate, std::mutex& displayTexts, const VisQualityData& layered) {
  VisQualityToolsStatic tools;
  VisQualityToolsGIStatic giTools;
  const VisQualityData copy = layered;
  gate.Wait();
  Outcome outcome;
  outcome.layeredPairs = copy.GetValues().size();
  auto* parser = new VisQualityParser(&tools);
  outcome.gpuName = parser->GetGPUName().ToStdString();
  outcome.gpuVendor = parser->GetGPUVendor().ToStdString();
  Start(*parser, "PresetDef", {{"Name", "Low"}, {"LOD", "0.5"}, {"MandatoryAlgo", "SSAO"}});
  Start(*parser, "Param", {{"Name", "LOD"}, {"Type", "Real"}, {"Range", "0.25-1.5"}});
  {
    std::lock_guard<std::mutex> lock(displayTexts);
    Start(*parser, "Param", {{"Name", "Mode"}, {"Type", "Enum"}, {"Range", "Low;High"}});
  }
  parser->Release();

  VisQualityData low;
  tools.GetPresetData(VisQuality::PresetLow, low, "");
  ZULUnicodeString lod;
  low.GetValue("LOD", lod);
  outcome.preset = lod.ToStdString();
  double min = 0;
  tools.GetParamList().GetRange("LOD", min, outcome.realMax);

  const VisQualityParamList& list = tools.GetParamList();
  outcome.undefinedAnswersEmpty =
      list.GetEnumValues("Undefined").Size() == 0 && list.GetList("Undefined").Size() == 0 &&
      list.GetGroup("Undefined").IsEmpty() && list.GetRangeShortHelp("Undefined").IsEmpty() &&
      tools.GetForcedParamValue("Undefined", "").IsEmpty() &&
      VisQualityServicesForEditor::GetParamList(VisQuality::RenderModeVR).Size() == 0;

  ZULUnicodeString name;
  ZULUnicodeString vendor;
  VisQualityGPUIdentity::Identify(name, vendor);
  giTools.VisQualityToolsGI::Initialize();
  return outcome;
}

TEST(VisQualityOnceOnlyTest, FirstUsesFromSeveralThreadsAreOrdered) {
  setenv("VisQualityGPUVendor", "Vendor", 1);
  setenv("UVT_LOG_NAME", "once-only", 1);
  unsetenv("VisQualityGPUName");
  unsetenv("VIS_VQM_NOSUPPORTEDALGO");
  unsetenv("ZULGraphicPath");
  ZULSetAlgoSupported("SSAO", true);

  VisQualityData base;
  base.SetValue("LOD", "0.5");
  VisQualityData layered = base;
  layered.SetValue("Mode", "High");
  StartGate gate;
  std::mutex displayTexts;
  std::vector<Outcome> outcomes(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] { outcomes[i] = ReadDefinitions(gate, displayTexts, layered); });
  }
  for (std::thread& thread : threads) thread.join();

  for (const Outcome& outcome : outcomes) {
    EXPECT_EQ(outcome.gpuName, "uvt_gpu");
    EXPECT_EQ(outcome.gpuVendor, "Vendor");
    EXPECT_EQ(outcome.preset, "0.5");
    EXPECT_EQ(outcome.realMax, 1.5);
    EXPECT_TRUE(outcome.undefinedAnswersEmpty);
    EXPECT_EQ(outcome.layeredPairs, 2u);
  }
  EXPECT_EQ(VisQualityNLSServices::GetParamNLSValue("Mode", "High"), "High");
}

}  // namespace
