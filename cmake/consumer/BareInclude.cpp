// The bare form of a host's include, beside the prefixed form of consumer.cpp: the installed
// folders are on the include path as well.
#include <VisQualityToolsImpl.h>

const VisQualityTools* BareIncludeTools() {
  return VisQualityTools::GetTools(VisQuality::RenderModeStatic);
}
