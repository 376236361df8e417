/*
 * Checks the environment, path and locale queries against real state: a scratch directory tree, a
 * process environment variable and the C library's locale. The fixture builds the tree and resets
 * that state around each test. A test then writes files, sets the variable to a list of
 * directories and compares what Lookup gives with the path it expects. Lookup turns a refusal into
 * an empty text.
 */
#include "ZULEnvironment.h"
#include "ZULTemporaryFolder_testing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const char kVariable[] = "ZULEnvironmentTestPath";

// Three fresh directories a, b and c under a temporary root, removed at the end, and the path
// variable of the tests cleared; every test starts under the C locale.
class ZULEnvironmentTest : public ::testing::Test {
 protected:
  ZULEnvironmentTest() {
    unsetenv(kVariable);
    std::setlocale(LC_ALL, "C");
    for (const char* dir : {"a", "b", "c"}) fs::create_directories(_root / dir);
  }
  // The environment and the locale belong to the whole process, so a value left behind would reach
  // the tests that run later.
  ~ZULEnvironmentTest() override {
    unsetenv(kVariable);
    std::setlocale(LC_ALL, "C");
  }

  std::string Dir(const char* name) const { return (_root / name).string(); }
  // text with every "%" replaced by the temporary root.
  std::string Rooted(const std::string& text) const {
    // With a root of /tmp/r, "%/a:%/b" becomes "/tmp/r/a:/tmp/r/b"; an empty text stays empty, so
    // it still stands for nothing found.
    std::string result;
    for (char c : text) result += c == '%' ? _root.string() : std::string(1, c);
    return result;
  }
  void WriteFile(const char* dir, const char* name) const {
    // The stream is a temporary, so the file is closed when the statement ends. The directory must
    // exist already, as a stream creates none.
    std::ofstream(_root / dir / name) << "content\n";
  }
  // The lookup of fileName with a buffer of pathSize bytes; "" when it answers 1.
  static std::string Lookup(const char* fileName, int pathSize = 4096) {
    // A size of 0 or less still gets one real byte, so path[0] can be checked after the call,
    // while pathSize itself is passed on unchanged.
    std::string path(static_cast<size_t>(pathSize > 0 ? pathSize : 1), '#');
    if (ZULGetFilePathFromOfficialVariable(kVariable, fileName, path.data(), pathSize) != 0) {
      EXPECT_EQ(path[0], '#') << "path written although the lookup failed";
      return {};
    }
    // Going through c_str() cuts the text at the terminator and drops the "#" filling behind it.
    return path.c_str();
  }

  ZULTemporaryFolder _folder{"ZULEnvironmentTest"};
  // Taken from _folder, so it must stay declared after it: members are initialised in declaration
  // order.
  const fs::path& _root = _folder.Path();
};

TEST_F(ZULEnvironmentTest, GetEnvTellsUnsetFromEmpty) {
  EXPECT_EQ(ZULGetEnv(kVariable), nullptr);
  setenv(kVariable, "", 1);
  ASSERT_NE(ZULGetEnv(kVariable), nullptr);
  EXPECT_STREQ(ZULGetEnv(kVariable), "");
  setenv(kVariable, "x:y", 1);
  EXPECT_STREQ(ZULGetEnv(kVariable), "x:y");
  EXPECT_EQ(ZULGetEnv(nullptr), nullptr);
}

TEST_F(ZULEnvironmentTest, FirstListedDirectoryHoldingTheFileWins) {
  WriteFile("b", "Defs.xml");
  WriteFile("c", "Defs.xml");
  // "%" stands for the temporary root.
  static const struct {
    const char* list;
    const char* want;  // "" when nothing is found
  } kCases[] = {
      {"%/a:%/b:%/c", "%/b/Defs.xml"},
      {"%/c:%/b", "%/c/Defs.xml"},
      {"%/a", ""},
      {"::%/b:", "%/b/Defs.xml"},
      {":%/a::%/c", "%/c/Defs.xml"},
      {"%/b/:%/c", "%/b/Defs.xml"},
      {"%/missing:%/c", "%/c/Defs.xml"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.list);
    setenv(kVariable, Rooted(c.list).c_str(), 1);
    EXPECT_EQ(Lookup("Defs.xml"), Rooted(c.want));
  }
}

// An empty entry does not stand for the working directory, as it would in a shell's search path.
TEST_F(ZULEnvironmentTest, EmptyEntriesDoNotMeanTheWorkingDirectory) {
  WriteFile("a", "Defs.xml");
  WriteFile("b", "Defs.xml");
  const fs::path working = fs::current_path();
  // Directory a holds the file too, so an empty entry read as the working directory would match
  // before b does.
  fs::current_path(_root / "a");
  setenv(kVariable, (":" + Dir("b")).c_str(), 1);
  const std::string found = Lookup("Defs.xml");
  fs::current_path(working);
  EXPECT_EQ(found, Dir("b") + "/Defs.xml");
}

TEST_F(ZULEnvironmentTest, MissingOrEmptyVariableFindsNothing) {
  WriteFile("a", "Defs.xml");
  EXPECT_EQ(Lookup("Defs.xml"), "");
  setenv(kVariable, "", 1);
  EXPECT_EQ(Lookup("Defs.xml"), "");
  setenv(kVariable, ":::", 1);
  EXPECT_EQ(Lookup("Defs.xml"), "");
}

TEST_F(ZULEnvironmentTest, OnlyBareFileNamesAreLookedUp) {
  WriteFile("a", "Defs.xml");
  fs::create_directories(_root / "a" / "sub");
  WriteFile("a/sub", "Inner.xml");
  setenv(kVariable, Dir("a").c_str(), 1);
  // The files behind "sub/Inner.xml" and "../a/Defs.xml" exist, so only the rule on bare names can
  // refuse them.
  static const char* const kRefused[] = {
      "", ".", "..", "sub/Inner.xml", "../a/Defs.xml", "/etc/hostname", "Defs.xml/"};
  for (const char* name : kRefused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Lookup(name), "");
  }
  EXPECT_EQ(Lookup("Defs.xml"), Dir("a") + "/Defs.xml");
  char path[64] = "#";
  EXPECT_EQ(ZULGetFilePathFromOfficialVariable(kVariable, nullptr, path, sizeof path), 1);
  EXPECT_EQ(ZULGetFilePathFromOfficialVariable(nullptr, "Defs.xml", path, sizeof path), 1);
  EXPECT_EQ(ZULGetFilePathFromOfficialVariable(kVariable, "Defs.xml", nullptr, 64), 1);
  EXPECT_STREQ(path, "#");
}

TEST_F(ZULEnvironmentTest, ADirectoryOfThatNameIsPassedOver) {
  fs::create_directories(_root / "a" / "Defs.xml");
  setenv(kVariable, (Dir("a") + ":" + Dir("b")).c_str(), 1);
  EXPECT_EQ(Lookup("Defs.xml"), "");
  WriteFile("b", "Defs.xml");
  EXPECT_EQ(Lookup("Defs.xml"), Dir("b") + "/Defs.xml");
}

TEST_F(ZULEnvironmentTest, APathThatDoesNotFitIsRefused) {
  WriteFile("a", "Defs.xml");
  setenv(kVariable, Dir("a").c_str(), 1);
  const std::string want = Dir("a") + "/Defs.xml";
  const int length = static_cast<int>(want.size());
  // A path of 30 characters needs 31 bytes with its terminator: a size of length + 1 just fits,
  // length is one short.
  EXPECT_EQ(Lookup("Defs.xml", length + 1), want);
  EXPECT_EQ(Lookup("Defs.xml", length), "");
  EXPECT_EQ(Lookup("Defs.xml", 1), "");
  EXPECT_EQ(Lookup("Defs.xml", 0), "");
  EXPECT_EQ(Lookup("Defs.xml", -5), "");
}

TEST_F(ZULEnvironmentTest, DecimalCharFollowsTheNumericLocale) {
  EXPECT_EQ(ZULSysGetLocalDecimalChar(), ".");
  // setlocale answers null for a locale that is not installed; the test then stops here rather
  // than compare against the wrong separator.
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
      << "locale de_DE.UTF-8 is missing (scripts/locale.sh makes it)";
  EXPECT_EQ(ZULSysGetLocalDecimalChar(), ",");
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(ZULSysGetLocalDecimalChar(), ".");
}

}  // namespace
