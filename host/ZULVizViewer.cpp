/*
 * Logs each quality change or redraw request first, then updates the field its getter answers. The
 * support is built on the same log, so its entries interleave with the viewer's.
 */
#include "ZULVizViewer.h"

#include <locale>
#include <sstream>

// _calls is declared before _support, so the log exists before the support and outlives it.
ZULVizViewer::ZULVizViewer(bool withCallbackManager)
    : _support(_calls),
      _callbackManager(withCallbackManager ? std::make_unique<ZULCallbackManager>() : nullptr) {}

ZULVizViewer::~ZULVizViewer() = default;

const char* ZULVizViewer::VIEWER_QUALITY_CHANGED() { return "VIEWER_QUALITY_CHANGED"; }

void ZULVizViewer::SetStaticQuality(float value, int level) {
  _LogQuality("SetStaticQuality", value, level);
  _staticValue = value;
  _staticLevel = level;
}

void ZULVizViewer::SetDynamicQuality(float value, int level) {
  _LogQuality("SetDynamicQuality", value, level);
  _dynamicValue = value;
  _dynamicLevel = level;
}

void ZULVizViewer::Redraw() {
  _calls.push_back("Redraw()");
  ++_redrawCount;
}

void ZULVizViewer::_LogQuality(const char* name, float value, int level) {
  std::ostringstream text;
  // The classic locale keeps a decimal point whatever the global C++ locale is.
  text.imbue(std::locale::classic());
  text << name << "(" << value << ", " << level << ")";
  _calls.push_back(text.str());
}
