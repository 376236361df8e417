/*
 * Prepares the process state and the generated files that a benchmark runs against. Open comes
 * first, as it sets the data folder from which all paths are built; Get then describes and writes
 * a size once and keeps it, Use directs the library at that size's folder, and Create makes a
 * tools object. Describe works out the same paths and counts without touching the disk, and _Write
 * replaces those counts with what was actually written.
 */
#include "BenchHost.h"

#include <cstdlib>
#include <filesystem>

#include "ZULFillDictionary.h"
#include "ZULGraphicCard.h"
#include "ZULHostSituation.h"
#include "ZULMsgCatalog.h"

std::string BenchHost::_data;
// References handed out by Get stay valid while more sizes are added, because a map does not move
// its entries.
std::map<int, BenchHost::Size> BenchHost::_sizes;
std::string BenchHost::_inUse;

void BenchHost::Open(const std::string& data) {
  _data = data;
  ZULHostSituation::Reset();
  unsetenv("VisQualitySafeMode");  // an "EnvVar" condition of the generated files
  ZULHostSituation situation;
  situation.gpuName = kGPUName;
  situation.gpuVendorId = VendorNVIDIA;
  situation.gpuVendorName = "NVIDIA";
  situation.Apply();
}

const BenchHost::Size& BenchHost::Get(int nominal) {
  auto found = _sizes.find(nominal);
  if (found != _sizes.end()) return found->second;
  Size& size = _sizes[nominal];
  size = Describe(nominal);
  _Write(size);
  return size;
}

void BenchHost::Use(const Size& size, bool chained) {
  const std::string& folder = chained ? size.chainFolder : size.folder;
  ZULHostSituation situation;
  situation.graphicPath = folder;
  situation.catalogPath = folder;
  situation.Apply();
  // A size and its chained file lie in different folders, so switching between the two also resets
  // the catalog.
  if (_inUse != folder) ZULMsgCatalog::Reset();
  _inUse = folder;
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
  // Each kind rounds on its own: a nominal 100 gives 5 native blocks (105 parameters) but 8 GI
  // blocks (96).
  const int native = BenchDefinition::BlocksFor(Kind::KindNative, nominal);
  size.native = BenchDefinition::Describe(Kind::KindNative, native);
  size.gi =
      BenchDefinition::Describe(Kind::KindGI, BenchDefinition::BlocksFor(Kind::KindGI, nominal));
  size.overrides = BenchDefinition::OverrideNames(Kind::KindNative, native);
  size.chain = BenchDefinition::DescribeChain(native);
  size.chainFolder = size.folder + "/chain";
  size.overridingSettings = size.folder + "/overriding-settings.json";
  return size;
}

void BenchHost::_Write(Size& size) {
  using Kind = BenchDefinition::EKind;
  // The folder must exist first, since opening a file for writing does not create directories.
  std::filesystem::create_directories(size.folder);
  // Takes the block count that Describe stored and then overwrites it, so size must have come from
  // Describe.
  size.native =
      BenchDefinition::Write(Kind::KindNative, size.native.blocks,
                             size.folder + "/" + BenchDefinition::FileName(Kind::KindNative));
  size.gi = BenchDefinition::Write(Kind::KindGI, size.gi.blocks,
                                   size.folder + "/" + BenchDefinition::FileName(Kind::KindGI));
  size.enumValues = BenchDefinition::EnumValues(Kind::KindNative, size.native.blocks);
  // A copy, so that the GI pairs reach the catalog while enumValues stays native only.
  auto catalog = size.enumValues;
  const auto giValues = BenchDefinition::EnumValues(Kind::KindGI, size.gi.blocks);
  catalog.insert(catalog.end(), giValues.begin(), giValues.end());
  BenchDefinition::WriteCatalog(catalog, size.folder + "/VisQualityTools.msg");
  std::filesystem::create_directories(size.chainFolder);
  size.chain = BenchDefinition::WriteChain(
      size.native.blocks, size.chainFolder + "/" + BenchDefinition::FileName(Kind::KindNative));
  BenchDefinition::WriteCatalog(size.enumValues, size.chainFolder + "/VisQualityTools.msg");
  BenchDefinition::WriteOverridingSettings(size.native.blocks, size.overridingSettings);
}
