/*
 * Carries a host's choices into process-wide state and takes them back. Apply walks the items and
 * passes on those that are set, so several situations can be applied one after another and add up;
 * Reset does not depend on which of them were applied.
 */
#include "ZULHostSituation.h"

#include <stdlib.h>

#include "VisQualityRepository.h"
#include "ZULRecord.h"
#include "ZULRenderingCapabilities.h"
#include "ZULSettingRepository.h"
#include "ZULVisBaseEnv.h"
#include "ZULVizVisualizationSettingCtrl.h"

void ZULHostSituation::Apply() const {
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  // Comes after the general variables, so this path wins when the list also names
  // "ZULGraphicPath".
  if (graphicPath) setenv("ZULGraphicPath", graphicPath->c_str(), 1);
  if (catalogPath) setenv("ZULMsgCatalogPath", catalogPath->c_str(), 1);
  if (gpuName) ZULSetGraphicCardName(gpuName->c_str());
  if (gpuVendorId) ZULSetGraphicCardVendorID(*gpuVendorId);
  if (gpuVendorName) ZULSetGraphicCardVendor(gpuVendorName->c_str());
  for (const std::string& feature : features) ZULSetFeatureSupported(feature.c_str(), true);
  for (const std::string& algorithm : algorithms) ZULSetAlgoSupported(algorithm.c_str(), true);
  if (managerVersion) ZULVisBaseEnv::SetVisualQualityManagerVersion(*managerVersion);
  // A recorder set to null differs from one left unset: null removes the main recorder, unset
  // keeps it.
  if (recorder) ZULRecord::SetMain(*recorder);
}

void ZULHostSituation::Reset() {
  ZULRecord::SetMain(nullptr);
  ZULResetGraphicCard();
  ZULResetRenderingCapabilities();
  ZULVisBaseEnv::SetVisualQualityManagerVersion(ZULVisBaseEnv::kDefaultVisualQualityManagerVersion);
  VisQualityRepository::Reset();
  ZULVizVisualizationSettingCtrl::Reset();
  ZULSettingRepository::SetAvailable(true);
  // Removes just the listed names; the two path variables are not among them.
  for (const char* name : ReadingVariables()) unsetenv(name);
}

const std::vector<const char*>& ZULHostSituation::ReadingVariables() {
  static const std::vector<const char*> names = {"VisQualityGPUName", "VisQualityGPUVendor",
                                                 "UVT_LOG_NAME", "DENOISER_BATCH_TEST",
                                                 "VIS_VQM_NOSUPPORTEDALGO"};
  return names;
}
