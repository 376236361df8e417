#include "BenchHost.h"

#include <cstdlib>
#include <filesystem>

#include "ZULFillDictionary.h"
#include "ZULGraphicCard.h"
#include "ZULMsgCatalog.h"

std::string BenchHost::_data;
std::map<int, BenchHost::Size> BenchHost::_sizes;
int BenchHost::_inUse = 0;

void BenchHost::Releaser::operator()(VisQualityToolsImpl* tools) const { tools->Release(); }

void BenchHost::Open(const std::string& data) {
  _data = data;
  for (const char* name :
       {"UVT_LOG_NAME", "DENOISER_BATCH_TEST", "VisQualityGPUName", "VisQualityGPUVendor",
        "VIS_VQM_NOSUPPORTEDALGO", "VisQualitySafeMode"}) {
    unsetenv(name);
  }
  ZULSetGraphicCardName(kGPUName);
  ZULSetGraphicCardVendorID(VendorNVIDIA);
  ZULSetGraphicCardVendor("NVIDIA");
}

const BenchHost::Size& BenchHost::Get(int nominal) {
  auto found = _sizes.find(nominal);
  if (found != _sizes.end()) return found->second;
  Size& size = _sizes[nominal];
  size = Describe(nominal);
  _Write(size);
  return size;
}

void BenchHost::Use(const Size& size) {
  setenv("ZULGraphicPath", size.folder.c_str(), 1);
  setenv("ZULMsgCatalogPath", size.folder.c_str(), 1);
  if (_inUse != size.nominal) ZULMsgCatalog::Reset();
  _inUse = size.nominal;
}

BenchHost::Tools BenchHost::Create(const char* className) {
  auto* object = static_cast<ZULBaseUnknown*>(ZULFillDictionary::Create(className));
  return Tools(dynamic_cast<VisQualityToolsImpl*>(object));
}

BenchHost::Size BenchHost::Describe(int nominal) {
  using Kind = BenchDefinition::EKind;
  Size size;
  size.nominal = nominal;
  size.folder = _data + "/" + std::to_string(nominal);
  const int native = BenchDefinition::BlocksFor(Kind::KindNative, nominal);
  size.native = BenchDefinition::Describe(Kind::KindNative, native);
  size.gi =
      BenchDefinition::Describe(Kind::KindGI, BenchDefinition::BlocksFor(Kind::KindGI, nominal));
  size.overrides = BenchDefinition::OverrideNames(Kind::KindNative, native);
  return size;
}

void BenchHost::_Write(Size& size) {
  using Kind = BenchDefinition::EKind;
  std::filesystem::create_directories(size.folder);
  size.native =
      BenchDefinition::Write(Kind::KindNative, size.native.blocks,
                             size.folder + "/" + BenchDefinition::FileName(Kind::KindNative));
  size.gi = BenchDefinition::Write(Kind::KindGI, size.gi.blocks,
                                   size.folder + "/" + BenchDefinition::FileName(Kind::KindGI));
  size.enumValues = BenchDefinition::EnumValues(Kind::KindNative, size.native.blocks);
  auto catalog = size.enumValues;
  const auto giValues = BenchDefinition::EnumValues(Kind::KindGI, size.gi.blocks);
  catalog.insert(catalog.end(), giValues.begin(), giValues.end());
  BenchDefinition::WriteCatalog(catalog, size.folder + "/VisQualityTools.msg");
}
