// ZULInstantiateComponent: the host's creation of a component by name, answering one of its
// interfaces. The host knows one component here: "ZULVizVisualizationSettingCtrl" with the
// interface IID_ZULIVizVisualizationSettingAtt.
// Safe from any thread.
#ifndef ZUL_INSTANTIATE_COMPONENT_H
#define ZUL_INSTANTIATE_COMPONENT_H

#include "ZULHostExport.h"

// Creates the component componentName and writes its interface iid into *out, holding one
// reference that the caller gives back with Release. Answers 0 when created; -1 for an unknown
// component, -2 for an interface that the component does not offer, -3 when the component could
// not be created, -4 for a null argument; *out is then null (when out is not null itself).
ZUL_HOST_API int ZULInstantiateComponent(const char* componentName, const char* iid, void** out);

#endif
