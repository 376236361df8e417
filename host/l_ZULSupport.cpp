/*
 * Stores what the quality tools send and appends an entry to the shared log for each of their
 * calls. Per-mode data sits in arrays indexed by render mode, and _IsKnownMode guards each access
 * to them. Getters and SetRenderModeLinked write no entry.
 */
#include "l_ZULSupport.h"

namespace {
// The getters return references, so the empty answer for an unknown mode must be an object that
// outlives the call.
const VisQualityData kNoQuality;
}

l_ZULSupport::l_ZULSupport(std::vector<std::string>& log) : _log(log) {}

// kModeCount is 5, so 1 to 4 pass while 0, 9 and -1 do not. Slot 0 of the arrays exists only to
// keep the index equal to the mode.
bool l_ZULSupport::_IsKnownMode(VisQuality::RenderMode mode) {
  return mode >= VisQuality::RenderModeStatic && mode < kModeCount;
}

const VisQualityData& l_ZULSupport::GetCurrentQuality(bool staticState) const {
  return GetCurrentQuality(staticState ? VisQuality::RenderModeStatic
                                       : VisQuality::RenderModeDynamic);
}

const VisQualityData& l_ZULSupport::GetCurrentQuality(VisQuality::RenderMode mode) const {
  return _IsKnownMode(mode) ? _current[mode] : kNoQuality;
}

VisQuality::PresetID l_ZULSupport::GetCurrentPreset(VisQuality::RenderMode mode) const {
  return _IsKnownMode(mode) ? _currentPreset[mode] : VisQuality::PresetNone;
}

void l_ZULSupport::SetCurrentQuality(VisQuality::RenderMode mode, VisQuality::PresetID id,
                                     const VisQualityData& data, unsigned char notify) {
  // notify is promoted to int, so 1 is logged as the digit. It goes nowhere but the log.
  _log.push_back("SetCurrentQuality(" + std::to_string(mode) + ", " + std::to_string(id) + ", " +
                 std::to_string(notify) + ")");
  // Comes after logging, so a call with mode 9 is visible in the log but stores nothing.
  if (!_IsKnownMode(mode)) return;
  _current[mode] = data;
  _currentPreset[mode] = id;
}

void l_ZULSupport::LockModifiedPresetEvent(bool lock) {
  _log.push_back(lock ? "LockModifiedPresetEvent(true)" : "LockModifiedPresetEvent(false)");
  _modifiedPresetEventLocked = lock;
}

void l_ZULSupport::SetUpdateSpritesMapsFlag(short flag) {
  _log.push_back("SetUpdateSpritesMapsFlag(" + std::to_string(flag) + ")");
  _updateSpritesMapsFlag = flag;
}

void l_ZULSupport::InvalidateIntrospectionType() {
  _log.push_back("InvalidateIntrospectionType()");
}

void l_ZULSupport::ComputeDeferredDraw() { _log.push_back("ComputeDeferredDraw()"); }

bool l_ZULSupport::IsRenderModeLinked(VisQuality::RenderMode mode) const {
  return _IsKnownMode(mode) && _linked[mode];
}

void l_ZULSupport::SetRenderModeLinked(VisQuality::RenderMode mode, bool linked) {
  if (_IsKnownMode(mode)) _linked[mode] = linked;
}

void l_ZULSupport::SetShadowsInfo(const VisShadowsInfo& info) {
  _log.push_back(info.enabled ? "SetShadowsInfo(true)" : "SetShadowsInfo(false)");
  // Replaces the whole record; to change one field, read the record, edit it and send it back.
  _shadows = info;
}

void l_ZULSupport::SetShadowFiltering(VisCustomizeShadows::Filtering::Mode filtering,
                                      VisCustomizeShadows::Quality::Mode quality) {
  // The entry's name differs from the method's, which matters when matching log text.
  _log.push_back("CustomizeShadowFiltering(" + std::to_string(filtering) + ", " +
                 std::to_string(quality) + ")");
  // Only these two fields change; enabled and the others keep their values.
  _shadows.filtering = filtering;
  _shadows.quality = quality;
}

void l_ZULSupport::SetTransparencyInfo(const TransparencyInfo& info) {
  _log.push_back("SetTransparencyInfo(" + std::to_string(info.mode) + ")");
  _transparency = info;
}
