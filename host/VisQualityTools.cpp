#include "VisQualityTools.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {
// The live tools objects in construction order, guarded by lock.
struct Registry {
  std::mutex lock;
  std::vector<VisQualityTools*> tools;
};

// Never destroyed, so tools objects released after the process-wide objects of this library are
// gone still unregister safely.
Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}
}  // namespace

ZUL_IMPLEMENT_CLASS(VisQualityTools, ZULCommand)

VisQualityTools::VisQualityTools(ZULString name, VisQuality::RenderMode mode)
    : ZULCommand(std::move(name)), _renderMode(mode) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.tools.push_back(this);
}

VisQualityTools::~VisQualityTools() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.tools.erase(std::find(registry.tools.begin(), registry.tools.end(), this));
}

VisQualityTools* VisQualityTools::GetTools(VisQuality::RenderMode mode) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto found = std::find_if(
      registry.tools.rbegin(), registry.tools.rend(),
      [mode](const VisQualityTools* t) { return t->GetRenderMode() == mode && !t->IsReleased(); });
  return found == registry.tools.rend() ? nullptr : *found;
}
