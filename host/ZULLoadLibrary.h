// ZULLoadLibrary: how the host loads a plugin library into its process at run time.
//
// Loading runs the library's registration entries (its classes appear in the class dictionary);
// freeing it runs its exit entries, which take the registrations back and destroy its
// process-wide state. Used by the embedding program; safe from any thread.
#ifndef ZUL_LOAD_LIBRARY_H
#define ZUL_LOAD_LIBRARY_H

#include "ZULHostExport.h"

class ZUL_HOST_API ZULLoadLibrary {
 public:
  // Loads the library given by file name (searched as the system loader does, e.g. with
  // "libVisQualityManagement.so", then in the folder of the host library) or by path. Answers an
  // opaque handle, or null on failure.
  static void* Load(const char* nameOrPath);
  // Unloads a library loaded by Load. Answers 0 when done, 1 for a null or unknown handle.
  static int Free(void* handle);
  // The system loader's text for the last failure of Load or Free on this thread ("" if none).
  static const char* GetLastError();
};

#endif
