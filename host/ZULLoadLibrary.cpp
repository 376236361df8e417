#include "ZULLoadLibrary.h"

#include <dlfcn.h>

#include <string>

namespace {
thread_local std::string t_lastError;

void NoteError() {
  const char* error = dlerror();
  t_lastError = error ? error : "";
}
}  // namespace

void* ZULLoadLibrary::Load(const char* nameOrPath) {
  if (!nameOrPath) return nullptr;
  // RTLD_LOCAL keeps the plugin's symbols to itself; the host reaches it only through the
  // registrations its entries make.
  void* handle = dlopen(nameOrPath, RTLD_NOW | RTLD_LOCAL);
  if (!handle) NoteError();
  return handle;
}

int ZULLoadLibrary::Free(void* handle) {
  if (!handle) return 1;
  if (dlclose(handle) != 0) {
    NoteError();
    return 1;
  }
  return 0;
}

const char* ZULLoadLibrary::GetLastError() { return t_lastError.c_str(); }
