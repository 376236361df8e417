// VqmTestTemporaryDirectory: a fresh, empty folder that is this test process's temporary directory
// (TMPDIR, which VqmTestProcess hands on to the programs it runs) while the object lives; then the
// variable is restored and the folder removed with what is left in it. The tests that check that
// the tool leaves nothing behind look at what is left in it. Used by the cli tests only.
#ifndef VQM_TEST_TEMPORARY_DIRECTORY_TESTING_H
#define VQM_TEST_TEMPORARY_DIRECTORY_TESTING_H

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "ZULTemporaryFolder_testing.h"

class VqmTestTemporaryDirectory {
 public:
  VqmTestTemporaryDirectory() : _folder("vqm-tmpdir") {
    if (const char* before = getenv("TMPDIR")) _before = before;
    setenv("TMPDIR", Path().c_str(), 1);
  }
  ~VqmTestTemporaryDirectory() {
    if (_before) {
      setenv("TMPDIR", _before->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  VqmTestTemporaryDirectory(const VqmTestTemporaryDirectory&) = delete;
  VqmTestTemporaryDirectory& operator=(const VqmTestTemporaryDirectory&) = delete;

  std::string Path() const { return _folder.Path().string(); }
  // The names of the entries left in it, sorted.
  std::vector<std::string> Left() const {
    std::vector<std::string> names;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path(), failure)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  ZULTemporaryFolder _folder;
  std::optional<std::string> _before;
};

#endif
