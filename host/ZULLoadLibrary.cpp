#include "ZULLoadLibrary.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

namespace {
thread_local std::string t_lastError;

void NoteError() {
  const char* error = dlerror();
  t_lastError = error ? error : "";
}

// RTLD_LOCAL keeps the plugin's symbols to itself; the host reaches it only through the
// registrations its entries make.
void* Open(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }

// The folder of this host library, "" when it cannot be told.
std::string HostLibraryDir() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&ZULLoadLibrary::Load), &info) == 0 || !info.dli_fname) {
    return "";
  }
  const std::string file(info.dli_fname);
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? "" : file.substr(0, slash);
}
}  // namespace

void* ZULLoadLibrary::Load(const char* nameOrPath) {
  if (!nameOrPath) return nullptr;
  void* handle = Open(nameOrPath);
  if (handle) return handle;
  NoteError();
  // A plugin installed beside the host library is found by its file name alone.
  const std::string dir = HostLibraryDir();
  if (std::strchr(nameOrPath, '/') || dir.empty()) return nullptr;
  handle = Open((dir + "/" + nameOrPath).c_str());
  // The reason that stays is the system loader's for the name as given.
  if (!handle) dlerror();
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
