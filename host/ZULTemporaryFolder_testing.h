// ZULTemporaryFolder: a fresh folder under the system's temporary directory for one test, removed
// with everything in it when the object goes. Tests of every floor hold one as a member of their
// fixture; the path is empty when no folder could be made. Test-only, never installed.
#ifndef ZUL_TEMPORARY_FOLDER_TESTING_H
#define ZUL_TEMPORARY_FOLDER_TESTING_H

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class ZULTemporaryFolder {
 public:
  // Makes the folder, named prefix followed by six random characters.
  explicit ZULTemporaryFolder(const std::string& prefix = "vqm-test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~ZULTemporaryFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  ZULTemporaryFolder(const ZULTemporaryFolder&) = delete;
  ZULTemporaryFolder& operator=(const ZULTemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  // The path of name inside the folder.
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};

#endif
