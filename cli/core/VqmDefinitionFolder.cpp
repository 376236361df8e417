/*
 * Checks that a path is a readable regular file, then makes a temporary folder holding a symbolic
 * link to it under the requested name; a bad path returns before any folder is made.
 */
#include "VqmDefinitionFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "VqmExitStatus.h"

int VqmDefinitionFolder::Make(const std::string& path, const char* fileName, std::string& error) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || access(path.c_str(), R_OK) != 0) {
    error = std::strerror(errno);
    return VqmExitStatus::kUnusable;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return VqmExitStatus::kUnusable;
  }
  std::error_code failure;
  // A relative link target is resolved from the link's own folder, so "defs/a.xml" would be sought
  // inside the temporary folder.
  const std::filesystem::path target = std::filesystem::absolute(path, failure);
  std::string reason;
  if (failure || _folder.Make("vqm", reason) != 0) {
    error = "cannot make a temporary folder for reading " + path;
    return 1;
  }
  std::filesystem::create_symlink(target, std::filesystem::path(_folder.GetPath()) / fileName,
                                  failure);
  if (failure) {
    error = "cannot make a temporary link to " + path + ": " + failure.message();
    return 1;
  }
  return 0;
}
