#include "VisQualityToolsGI.h"

#include <cstring>
#include <utility>

#include "VisQualityRepository.h"
#include "ZULEnvironment.h"
#include "ZULGraphicCard.h"
#include "ZULRecord.h"
#include "ZULSupport.h"
#include "ZULVizViewer.h"
#include "l_ZULSupport.h"

namespace {

// True while a recording is replayed or captured: the outcome must not depend on the machine.
bool IsRecording() {
  const ZULRecord* recorder = ZULRecord::GetMain();
  return recorder != nullptr && (recorder->IsReplay() != 0 || recorder->IsCapture() != 0);
}

// True in a test run that does not test the denoiser; decided once per process.
bool IsBatchTest() {
  static const bool batchTest =
      ZULGetEnv("UVT_LOG_NAME") != nullptr && ZULGetEnv("DENOISER_BATCH_TEST") == nullptr;
  return batchTest;
}

// The vendor name of the graphics card.
ZULUnicodeString GraphicCardVendor() {
  unsigned char vendor[kGraphicCardVendorSize] = {};
  ZULGetGraphicCardVendor(vendor);
  const char* text = reinterpret_cast<const char*>(vendor);
  return ZULUnicodeString(text, static_cast<int>(strnlen(text, sizeof(vendor))));
}

}  // namespace

ZUL_IMPLEMENT_CLASS(VisQualityToolsGI, VisQualityToolsImpl)

VisQualityToolsGI::VisQualityToolsGI(ZULString name, VisQuality::RenderMode mode)
    : VisQualityToolsImpl(std::move(name), mode) {}

void VisQualityToolsGI::ApplyQuality(ZULVizViewer* viewer, VisQuality::PresetID id,
                                     const VisQualityData& data) {
  if (viewer == nullptr) return;
  l_ZULSupport* letter = viewer->GetSupport()->GetLetter();
  if (letter->GetCurrentQuality(GetRenderMode()) != data) letter->SetUpdateSpritesMapsFlag(1);
  VisQualityToolsImpl::ApplyQuality(viewer, id, data);
}

void VisQualityToolsGI::Initialize() {
  LoadDefinitionFile("VisQualityGIPresetDefinition.xml");
  if (IsRecording() || IsBatchTest()) return;
  // The host string's Compare answers 0 when the texts differ: the denoiser and its start
  // iteration are available on "NVIDIA" cards only.
  if (GraphicCardVendor().Compare("NVIDIA") == 0) {
    GetParamList().Disable("Denoiser");
    GetParamList().Disable("StartIteration");
  }
}

void VisQualityToolsGI::SynchronizeWithSettings() {}

void VisQualityToolsGI::UpdateStoredPresets() {
  // Inactive presets stay, so that those of the definition file are kept.
  for (int i = VisQuality::PresetStored1; i <= VisQuality::PresetStored10; ++i) {
    const auto id = static_cast<VisQuality::PresetID>(i);
    if (VisQualityRepository::GetIsActive(id, VisQuality::RenderModeGIStatic)) {
      ModifyPreset(id, VisQualityRepository::GetPresetData(id, VisQuality::RenderModeGIStatic), "");
    }
  }
}

void VisQualityToolsGI::UpdateViewer(ZULVizViewer*, const VisQualityData&) {}

void VisQualityToolsGI::ReadSettingValues(ZULIVizVisualizationSettingAtt*, VisQualityData&,
                                          ZULListValZULUnicodeString&) {}
