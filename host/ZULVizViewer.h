// ZULVizViewer: the host's 3D viewer as the quality tools see it: its rendering support, its
// static and dynamic quality, its redraw request, its publisher of viewer notifications, and
// whether it shows virtual reality (which the embedding program sets).
//
// The viewer keeps what it receives: the last static and dynamic quality, the number of redraw
// requests, and one call log shared with its support and letter, in call order
// ("SetStaticQuality(0.5, 3)", "Redraw()", "SetCurrentQuality(1, 6, 1)", ...).
// Not thread-safe.
#ifndef ZUL_VIZ_VIEWER_H
#define ZUL_VIZ_VIEWER_H

#include <memory>
#include <string>
#include <vector>

#include "ZULCallbackManager.h"
#include "ZULHostExport.h"
#include "ZULSupport.h"

class ZUL_HOST_API ZULVizViewer {
 public:
  // A viewer outside virtual reality, with a callback manager when withCallbackManager is true.
  explicit ZULVizViewer(bool withCallbackManager);
  ZULVizViewer(const ZULVizViewer&) = delete;
  ZULVizViewer& operator=(const ZULVizViewer&) = delete;
  virtual ~ZULVizViewer();

  // The name of the notification dispatched after a quality was applied to the viewer.
  static const char* VIEWER_QUALITY_CHANGED();

  // The rendering support of the viewer; never null, owned by the viewer.
  ZULSupport* GetSupport() { return &_support; }
  // The publisher of the viewer's notifications, or null when the viewer has none.
  ZULCallbackManager* GetCallbackManager() { return _callbackManager.get(); }

  // Sets the quality of the still image: the quality value and the quality level.
  void SetStaticQuality(float value, int level);
  // Sets the quality while the view moves: the quality value and the quality level.
  void SetDynamicQuality(float value, int level);
  float GetStaticQualityValue() const { return _staticValue; }
  int GetStaticQualityLevel() const { return _staticLevel; }
  float GetDynamicQualityValue() const { return _dynamicValue; }
  int GetDynamicQualityLevel() const { return _dynamicLevel; }

  // Asks the viewer to draw its content again.
  virtual void Redraw();
  int GetRedrawCount() const { return _redrawCount; }

  // Embedding program: whether the viewer shows virtual reality.
  void SetInVirtualReality(bool inVirtualReality) { _inVirtualReality = inVirtualReality; }
  bool IsInVirtualReality() const { return _inVirtualReality; }

  // What the viewer, its support and its letter were called with, oldest first.
  const std::vector<std::string>& GetCalls() const { return _calls; }
  void ClearCalls() { _calls.clear(); }

 private:
  // Logs name with a quality value and level, the value written as "%g" in the C locale.
  void _LogQuality(const char* name, float value, int level);

  std::vector<std::string> _calls;
  ZULSupport _support;
  std::unique_ptr<ZULCallbackManager> _callbackManager;
  float _staticValue = 0.0f;
  int _staticLevel = 0;
  float _dynamicValue = 0.0f;
  int _dynamicLevel = 0;
  int _redrawCount = 0;
  bool _inVirtualReality = false;
};

#endif
