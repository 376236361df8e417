#include "VqmTemporaryFolder.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "VqmTestTemporaryDirectory_testing.h"
#include "ZULTemporaryFolder_testing.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Fills folder as a reading does: a file, a folder holding a file, and links to a file and a
// folder outside, which must outlive it.
void Fill(const fs::path& folder, const fs::path& outside) {
  std::ofstream(folder / "document.xml") << "<D/>";
  fs::create_directory(folder / "reading");
  std::ofstream(folder / "reading" / "stdin") << "text";
  fs::create_symlink(outside / "kept.xml", folder / "reading" / "VisQualityPresetDefinition.xml");
  fs::create_directory_symlink(outside, folder / "outside");
}

// In a process of its own: handles the signals, makes two folders, one with a worker writing in
// it, then raises signal.
void FillAndRaise(int signal, const fs::path& outside, const fs::path& marker) {
  VqmTemporaryFolder::SetUp();
  static VqmTemporaryFolder first, second;
  std::string error;
  if (first.Make("vqm-first", error) != 0 || second.Make("vqm-second", error) != 0) _exit(3);
  Fill(first.GetPath(), outside);
  Fill(second.GetPath(), outside);
  // A writer that fills its folder as fast as it can for a while, unless it is ended first; the
  // shell's own commands only, so that no child of its own outlives it.
  const std::string script =
      ": > \"$2\"; i=0; while [ $i -lt 200000 ]; do : > \"$1/again$i\"; i=$((i + 1)); done";
  std::vector<std::string> args = {"sh", "-c", script, "sh", second.GetPath(), marker.string()};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t writer = -1;
  if (posix_spawn(&writer, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) _exit(4);
  second.SetWriter(writer);
  while (!fs::exists(marker)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  raise(signal);
  _exit(5);
}

// A worker's side: reports by its status whether its folders are made in the one given.
void MakeInGiven(const fs::path& given) {
  VqmTemporaryFolder::SetUp();
  if (getenv(VqmTemporaryFolder::kWorkerVariable)) _exit(3);
  VqmTemporaryFolder folder;
  std::string error;
  if (folder.Make("vqm-reading", error) != 0) _exit(4);
  _exit(folder.GetPath().rfind(given.string() + "/vqm-reading-", 0) == 0 ? 0 : 5);
}

class VqmTemporaryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(_outside / "kept.xml") << "<D/>"; }
  bool OutsideIsWhole() const { return fs::exists(_outside / "kept.xml"); }

  ZULTemporaryFolder _outside{"vqm-outside"};
  VqmTestTemporaryDirectory _temporary;
};

TEST_F(VqmTemporaryFolderTest, AFolderGoesWithWhatIsInItButNotWithWhatItLinksTo) {
  std::string path;
  {
    VqmTemporaryFolder folder;
    std::string error;
    ASSERT_EQ(folder.Make("vqm-test", error), 0) << error;
    path = folder.GetPath();
    EXPECT_THAT(path, StartsWith(_temporary.Path() + "/vqm-test-"));
    EXPECT_TRUE(fs::is_directory(path));
    Fill(path, _outside.Path());
  }
  EXPECT_THAT(_temporary.Left(), IsEmpty());
  EXPECT_TRUE(OutsideIsWhole());
}

TEST_F(VqmTemporaryFolderTest, AFolderThatCannotBeMadeSaysWhy) {
  setenv("TMPDIR", (_temporary.Path() + "/missing").c_str(), 1);
  VqmTemporaryFolder folder;
  std::string error;
  EXPECT_EQ(folder.Make("vqm-test", error), 1);
  EXPECT_NE(error, "");
  EXPECT_EQ(folder.GetPath(), "");
}

// A process ended by one of these signals removes its folders, the workers writing in them
// ended first, and ends by the signal.
TEST_F(VqmTemporaryFolderTest, ASignalRemovesTheFoldersAndEndsTheProcessByIt) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path marker = _outside / "writer-ran";
    EXPECT_EXIT(FillAndRaise(signal, _outside.Path(), marker), ::testing::KilledBySignal(signal),
                "");
    EXPECT_THAT(_temporary.Left(), IsEmpty());
    EXPECT_TRUE(OutsideIsWhole());
    fs::remove(marker);
  }
}

// A worker makes its folders in the one its parent gave it, and readings see the environment
// without the variable that gave it.
TEST_F(VqmTemporaryFolderTest, AWorkerMakesItsFoldersInTheOneItsParentGave) {
  const fs::path given = _outside / "given";
  fs::create_directory(given);
  setenv(VqmTemporaryFolder::kWorkerVariable, given.c_str(), 1);
  EXPECT_EXIT(MakeInGiven(given), ::testing::ExitedWithCode(0), "");
  unsetenv(VqmTemporaryFolder::kWorkerVariable);
  EXPECT_THAT(_temporary.Left(), IsEmpty());
}
}  // namespace
