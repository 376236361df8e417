// Fuzz target: a definition file read into a fresh tools object, then every parameter of the
// result checked on every preset that the file stored.
//
// Input: byte 0 picks the render mode (its tools class), byte 1 the size of the chunks in which
// the SAX reader gets the document (so that chunk boundaries fall everywhere), the rest is the
// document. The environment variable "VQM_SET" is set to "on", for "EnvVar" conditions to hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "TIEZULISAXContentHandlerVisQualityParser.h"
#include "VisQuality.h"
#include "VisQualityData.h"
#include "VisQualityParser.h"
#include "VisQualityRepository.h"
#include "VisQualityToolsDynamic.h"
#include "VisQualityToolsGIStatic.h"
#include "VisQualityToolsStatic.h"
#include "VisQualityToolsVR.h"
#include "ZULAdopted.h"
#include "ZULGraphicCard.h"
#include "ZULHostSituation.h"
#include "ZULIXMLSAX2Factory.h"
#include "ZULRenderingCapabilities.h"

namespace {

// The tools class of one render mode, keeping every preset that the parser stores.
template <class Tools>
class Observed : public Tools {
 public:
  int ModifyPreset(VisQuality::PresetID id, const VisQualityData& data,
                   const ZULString& overrideName) override {
    presets.emplace(id, overrideName.ToStdString());
    return Tools::ModifyPreset(id, data, overrideName);
  }

  std::set<std::pair<VisQuality::PresetID, std::string>> presets;
};

// Reads text through the host's SAX reader into tools, chunkSize bytes at a time.
void Read(VisQualityToolsImpl& tools, const char* text, std::size_t size, int chunkSize) {
  ZULAdopted<VisQualityParser> parser(new VisQualityParser(&tools));
  ZULIXMLSAX2Factory* factory = nullptr;
  if (!parser || CreateZULIXMLSAX2Factory(CLSID_XML4C_SAX, factory) < 0) return;
  ZULAdopted<ZULIXMLSAX2Factory> factoryHolder(factory);
  ZULSAXInputSource* source = nullptr;
  if (factory->CreateInputSource("fuzz.xml", text, size, chunkSize, source) < 0) return;
  ZULAdopted<ZULSAXInputSource> sourceHolder(source);
  ZULSAXXMLReader* reader = nullptr;
  if (factory->CreateReader(reader) < 0) return;
  ZULAdopted<ZULSAXXMLReader> readerHolder(reader);
  ZULAdopted<ZULISAXContentHandler> tie(static_cast<ZULISAXContentHandler*>(
      CreateTIEZULISAXContentHandlerVisQualityParser(parser.get())));
  reader->SetContentHandler(ZULISAXContentHandler_var(tie.get()));
  reader->Parse(source);
}

// Puts every parameter of every stored preset through the value checks, conditions and overrides.
template <class Tools>
void CheckPresets(Observed<Tools>& tools) {
  const ZULListValZULUnicodeString names = tools.GetParamList().GetList("");
  for (const auto& preset : tools.presets) {
    const ZULString overrideName(preset.second);
    VisQualityData data;
    if (tools.GetPresetData(preset.first, data, overrideName) != 0) continue;
    for (const ZULUnicodeString& name : names) {
      VisQualityData checked(data);
      tools.CheckParamValue(checked, name);
      tools.ApplyParamConditions(data, name);
    }
    tools.ApplyOverrides(data, overrideName);
  }
}

template <class Tools>
void Run(const char* text, std::size_t size, int chunkSize) {
  Observed<Tools> tools;
  Read(tools, text, size, chunkSize);
  CheckPresets(tools);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ZULHostSituation situation;
  situation.gpuName = "NVIDIA T1000 8GB";
  situation.gpuVendorId = VendorNVIDIA;
  situation.features = {"RayTracing"};
  situation.algorithms = {"SSAO"};
  situation.environment = {{"VQM_SET", "on"}};
  situation.Apply();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  VisQualityRepository::Reset();
  const int chunkSize = data[1] == 0 ? 64 * 1024 : data[1];
  const char* text = reinterpret_cast<const char*>(data + 2);
  switch (data[0] % 4) {
    case 0:
      Run<VisQualityToolsStatic>(text, size - 2, chunkSize);
      break;
    case 1:
      Run<VisQualityToolsDynamic>(text, size - 2, chunkSize);
      break;
    case 2:
      Run<VisQualityToolsVR>(text, size - 2, chunkSize);
      break;
    default:
      Run<VisQualityToolsGIStatic>(text, size - 2, chunkSize);
      break;
  }
  return 0;
}
