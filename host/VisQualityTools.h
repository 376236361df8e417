// VisQualityTools: the host's base of the quality tools objects, one per render mode.
//
// It keeps the command name and the render mode given at construction, and registers the object
// so that GetTools finds it; the registration ends when the object is destroyed, and an object
// whose last reference is gone is passed over, so GetTools never answers an object being
// destroyed. With two objects of one render mode, the one constructed last
// answers until it is destroyed. The registry is thread-safe; an answered object lives as long as
// its owner keeps its reference.
#ifndef VIS_QUALITY_TOOLS_H
#define VIS_QUALITY_TOOLS_H

#include "VisQuality.h"
#include "ZULCommand.h"
#include "ZULEventSubscriber.h"
#include "ZULHostExport.h"
#include "ZULString.h"

class ZUL_HOST_API VisQualityTools : public ZULCommand, public ZULEventSubscriber {
  ZUL_DECLARE_CLASS

 public:
  VisQualityTools(ZULString name, VisQuality::RenderMode mode);
  ~VisQualityTools() override;

  // The render mode given at construction.
  VisQuality::RenderMode GetRenderMode() const { return _renderMode; }

  // The live tools object of mode constructed last, or null when there is none.
  static VisQualityTools* GetTools(VisQuality::RenderMode mode);

 private:
  VisQuality::RenderMode _renderMode;
};

#endif
