#include "ZULEnvironment.h"

#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A bare file name: not empty, no folder part, and not one of the two folder links.
bool IsBareFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The path of fileName in the first directory of list that holds it as a regular file, or "".
std::string FindInDirectories(const std::string& list, const std::string& fileName) {
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string dir = list.substr(start, end - start);
    if (!dir.empty()) {
      const std::string path = dir.back() == '/' ? dir + fileName : dir + "/" + fileName;
      if (IsRegularFile(path)) return path;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

const char* ZULGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

int ZULGetFilePathFromOfficialVariable(const char* variable, const char* fileName, char* path,
                                       int pathSize) {
  if (!fileName || !path || pathSize <= 0 || !IsBareFileName(fileName)) return 1;
  const char* list = ZULGetEnv(variable);
  if (!list) return 1;
  const std::string found = FindInDirectories(list, fileName);
  if (found.empty() || found.size() >= static_cast<size_t>(pathSize)) return 1;
  std::memcpy(path, found.c_str(), found.size() + 1);
  return 0;
}

ZULUnicodeString ZULSysGetLocalDecimalChar() {
  const std::lconv* conventions = std::localeconv();
  if (!conventions || !conventions->decimal_point || !*conventions->decimal_point) return ".";
  return conventions->decimal_point;
}
