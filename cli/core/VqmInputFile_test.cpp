/*
 * Checks the status, text and message of VqmInputFile::Read against real file system objects that
 * each test's fixture creates anew.
 */
#include "VqmInputFile.h"
#include "ZULTemporaryFolder_testing.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

// A temporary folder with a small file, a FIFO and a subfolder, removed at the end.
class VqmInputFileTest : public ::testing::Test {
 protected:
  VqmInputFileTest() {
    // The temporary stream closes at the end of this statement, so the ten bytes are on file
    // before a test reads them.
    std::ofstream(File()) << "0123456789";
    mkfifo(Fifo().c_str(), 0600);
    mkdir(Folder().c_str(), 0700);
  }
  std::string File() const { return _dir + "/file"; }
  std::string Fifo() const { return _dir + "/fifo"; }
  std::string Folder() const { return _dir + "/folder"; }

 private:
  // Must stay declared before _dir, which is initialised from its path.
  ZULTemporaryFolder _folder{"vqm-input"};
  const std::string _dir = _folder.Path().string();
};

TEST_F(VqmInputFileTest, ReadsARegularFileWithinTheLimit) {
  std::string text, error;
  // The limit equals the file's size, which shows that it is inclusive; the next test uses 9 for
  // the refusal.
  EXPECT_EQ(VqmInputFile::Read(File(), 10, text, error), 0) << error;
  EXPECT_EQ(text, "0123456789");
}

TEST_F(VqmInputFileTest, RefusesWhatIsNoRegularFileOrTooLargeWithoutBlocking) {
  const struct {
    std::string path;
    int status;
    const char* error;
  } kCases[] = {
      {File(), 2, "is larger than 9 bytes"},
      {Fifo(), 2, "is not a regular file"},
      {"/dev/zero", 2, "is not a regular file"},
      {Folder(), 2, "is a directory"},
      {Folder() + "/missing", 1, "No such file or directory"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    std::string text, error;
    EXPECT_EQ(VqmInputFile::Read(c.path, 9, text, error), c.status);
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
