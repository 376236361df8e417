// The host rendering library's support queries: whether the graphics layer supports a named
// rendering feature or algorithm. The quality library's definition parser asks them for the
// "MandatoryFeature" and "MandatoryAlgo" conditions of definition files.
//
// They answer from the sets of names that the embedding program declares supported; by default
// nothing is supported. Names are compared exactly, with case. Thread-safe.
#ifndef ZUL_RENDERING_CAPABILITIES_H
#define ZUL_RENDERING_CAPABILITIES_H

#include "ZULHostExport.h"

// True when the feature name was declared supported; false for null.
ZUL_HOST_API bool IsFeatureSupported(const char* name);
// True when the algorithm name was declared supported; false for null.
ZUL_HOST_API bool IsAlgoSupported(const char* name);

// Declares the feature name supported or not; nothing for null.
ZUL_HOST_API void ZULSetFeatureSupported(const char* name, bool supported);
// Declares the algorithm name supported or not; nothing for null.
ZUL_HOST_API void ZULSetAlgoSupported(const char* name, bool supported);
// Declares every feature and algorithm unsupported again.
ZUL_HOST_API void ZULResetRenderingCapabilities();

#endif
