#include "VqmDefinitionFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "VqmExitStatus.h"

VqmDefinitionFolder::~VqmDefinitionFolder() {
  std::error_code failure;
  if (!_folder.empty()) std::filesystem::remove_all(_folder, failure);
}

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
  const std::filesystem::path target = std::filesystem::absolute(path, failure);
  std::string folder;
  if (!failure) folder = (std::filesystem::temp_directory_path(failure) / "vqm-XXXXXX").string();
  if (failure || !mkdtemp(folder.data())) {
    error = "cannot make a temporary folder for reading " + path;
    return 1;
  }
  _folder = folder;
  std::filesystem::create_symlink(target, std::filesystem::path(folder) / fileName, failure);
  if (failure) {
    error = "cannot make a temporary link to " + path + ": " + failure.message();
    return 1;
  }
  return 0;
}
