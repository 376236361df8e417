/*
 * Answers setting queries from one process-wide table that static setters fill, so controller
 * instances hold no setting data and a change reaches the ones that already exist. Each table
 * entry keeps an info record, a typed value and a mask of getters told to fail. The public getters
 * only pick an entry and pass it to _GetInfo or _GetValue, which take the lock, test the entry and
 * copy the result out. The instance count is a separate atomic, outside that lock.
 */
#include "ZULVizVisualizationSettingCtrl.h"

#include <array>
#include <atomic>
#include <mutex>
#include <variant>

namespace {

using SettingValue = std::variant<std::monostate, unsigned int, int, float, bool>;

// The state of one setting. Info and value are independent: either can be set while the other
// still fails.
struct SettingState {
  bool hasInfo = false;
  ZULSettingInfo info;
  // Holds monostate until a value is set, which matches no getter's type, so an unset value needs
  // no flag of its own.
  SettingValue value;
  // EGetter bits; 0 lets both getters answer.
  int failingGetters = 0;
};

struct ControllerState {
  std::mutex lock;
  // Indexed directly by ESetting. DynamicOutline is the last enumerator, 8, so the table has 9
  // entries; a setting added after it must replace it here.
  std::array<SettingState, ZULVizVisualizationSettingCtrl::DynamicOutline + 1> settings;
  bool creationFails = false;
};

// Built on first use, which C++ makes thread-safe, so setters also work during static
// initialization of other files.
ControllerState& State() {
  static ControllerState state;
  return state;
}

std::atomic<int> g_instances{0};

// The SetValue overloads end here. Each passes its own exact type, which selects the variant
// alternative: 5 is held as int, 5u as unsigned int. An info or failure mask set earlier stays as
// it was.
void StoreValue(ZULVizVisualizationSettingCtrl::ESetting setting, const SettingValue& value) {
  ControllerState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // at() throws std::out_of_range for a setting outside 0 to 8, and the guard still releases the
  // lock.
  state.settings.at(setting).value = value;
}

}  // namespace

ZUL_IMPLEMENT_CLASS(ZULVizVisualizationSettingCtrl, ZULIVizVisualizationSettingAtt)

ZULVizVisualizationSettingCtrl::ZULVizVisualizationSettingCtrl() { ++g_instances; }

ZULVizVisualizationSettingCtrl::~ZULVizVisualizationSettingCtrl() { --g_instances; }

ZULVizVisualizationSettingCtrl* ZULVizVisualizationSettingCtrl::Create() {
  {
    // The inner block frees the lock before the controller is constructed; only the creation flag
    // needs it.
    ControllerState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.creationFails) return nullptr;
  }
  return new ZULVizVisualizationSettingCtrl();
}

int ZULVizVisualizationSettingCtrl::GetInstanceCount() { return g_instances.load(); }

void ZULVizVisualizationSettingCtrl::Reset() {
  ControllerState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Clears the table in place. Living controllers stay valid and their getters fail from now on;
  // the instance count is not touched.
  state.settings.fill(SettingState());
  state.creationFails = false;
}

void ZULVizVisualizationSettingCtrl::SetInfo(ESetting setting, const ZULSettingInfo& info) {
  ControllerState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // hasInfo is what separates a stored info from the default one, since any content of
  // ZULSettingInfo may be a real answer.
  state.settings.at(setting).hasInfo = true;
  state.settings.at(setting).info = info;
}

void ZULVizVisualizationSettingCtrl::SetValue(ESetting setting, unsigned int value) {
  StoreValue(setting, value);
}

void ZULVizVisualizationSettingCtrl::SetValue(ESetting setting, int value) {
  StoreValue(setting, value);
}

void ZULVizVisualizationSettingCtrl::SetValue(ESetting setting, float value) {
  StoreValue(setting, value);
}

void ZULVizVisualizationSettingCtrl::SetValue(ESetting setting, bool value) {
  StoreValue(setting, value);
}

void ZULVizVisualizationSettingCtrl::SetFailure(ESetting setting, int getters) {
  ControllerState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // Replaces the mask instead of adding to it: InfoGetter followed by ValueGetter leaves only the
  // value getter failing.
  state.settings.at(setting).failingGetters = getters;
}

void ZULVizVisualizationSettingCtrl::SetCreationFailure(bool fails) {
  ControllerState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.creationFails = fails;
}

int ZULVizVisualizationSettingCtrl::_GetInfo(ESetting setting, ZULSettingInfo& info) {
  ControllerState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  const SettingState& entry = state.settings.at(setting);
  // With a mask of 2, 2 & InfoGetter is 0 and the info is answered; with 3 it is 1 and the call
  // fails. Returning before the assignment keeps the caller's info untouched.
  if (!entry.hasInfo || (entry.failingGetters & InfoGetter) != 0) return -1;
  info = entry.info;
  return 0;
}

// T is deduced from the getter's output argument, so the signature of the public getter decides
// which stored type is accepted.
template <typename T>
int ZULVizVisualizationSettingCtrl::_GetValue(ESetting setting, T& value) {
  ControllerState& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  const SettingState& entry = state.settings.at(setting);
  // Null when the entry holds another type or nothing. No conversion is tried, so an int 5 does
  // not satisfy an unsigned getter.
  const T* held = std::get_if<T>(&entry.value);
  if (held == nullptr || (entry.failingGetters & ValueGetter) != 0) return -1;
  // Copied while the lock is held, because held points into the shared table.
  value = *held;
  return 0;
}

int ZULVizVisualizationSettingCtrl::GetCullingMinPixelSizeInfo(ZULSettingInfo& info) {
  return _GetInfo(CullingMinPixelSize, info);
}

int ZULVizVisualizationSettingCtrl::GetCullingMinPixelSize(unsigned int& value) {
  return _GetValue(CullingMinPixelSize, value);
}

int ZULVizVisualizationSettingCtrl::GetLODQualityInfo(ZULSettingInfo& info) {
  return _GetInfo(LODQuality, info);
}

int ZULVizVisualizationSettingCtrl::GetLODQuality(float& value) {
  return _GetValue(LODQuality, value);
}

int ZULVizVisualizationSettingCtrl::GetAAFactorInfo(ZULSettingInfo& info) {
  return _GetInfo(AAFactor, info);
}

int ZULVizVisualizationSettingCtrl::GetAAFactor(int& code) { return _GetValue(AAFactor, code); }

int ZULVizVisualizationSettingCtrl::GetAAOnAmbientOcclusionInfo(ZULSettingInfo& info) {
  return _GetInfo(AAOnAmbientOcclusion, info);
}

int ZULVizVisualizationSettingCtrl::GetAAOnAmbientOcclusion(bool& value) {
  return _GetValue(AAOnAmbientOcclusion, value);
}

int ZULVizVisualizationSettingCtrl::GetTransparencyModeInfo(ZULSettingInfo& info) {
  return _GetInfo(TransparencyMode, info);
}

int ZULVizVisualizationSettingCtrl::GetTransparencyMode(int& code) {
  return _GetValue(TransparencyMode, code);
}

int ZULVizVisualizationSettingCtrl::GetDynamicCullingMinPixelSizeInfo(ZULSettingInfo& info) {
  return _GetInfo(DynamicCullingMinPixelSize, info);
}

int ZULVizVisualizationSettingCtrl::GetDynamicCullingMinPixelSize(unsigned int& value) {
  return _GetValue(DynamicCullingMinPixelSize, value);
}

int ZULVizVisualizationSettingCtrl::GetDynamicLODQualityInfo(ZULSettingInfo& info) {
  return _GetInfo(DynamicLODQuality, info);
}

int ZULVizVisualizationSettingCtrl::GetDynamicLODQuality(float& value) {
  return _GetValue(DynamicLODQuality, value);
}

int ZULVizVisualizationSettingCtrl::GetDynamicAAInfo(ZULSettingInfo& info) {
  return _GetInfo(DynamicAA, info);
}

int ZULVizVisualizationSettingCtrl::GetDynamicAA(bool& value) {
  return _GetValue(DynamicAA, value);
}

int ZULVizVisualizationSettingCtrl::GetDynamicOutlineInfo(ZULSettingInfo& info) {
  return _GetInfo(DynamicOutline, info);
}

int ZULVizVisualizationSettingCtrl::GetDynamicOutline(bool& value) {
  return _GetValue(DynamicOutline, value);
}
