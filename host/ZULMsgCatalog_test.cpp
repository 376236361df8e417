/*
 * Writes small catalog files into a temporary folder, points the environment at them and checks
 * the texts that come back. The locale, the environment variables and the catalog cache belong to
 * the whole process, so the fixture clears them before and after each test. A catalog stays cached
 * after its first lookup, even when no file was found, so a test that then changes files, folders
 * or locale must call Reset to see the change.
 */
#include "ZULMsgCatalog.h"
#include "ZULTemporaryFolder_testing.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A temporary catalog folder, the locale variables cleared, the C locale, no catalog read yet.
class ZULMsgCatalogTest : public ::testing::Test {
 protected:
  ZULMsgCatalogTest() {
    for (const char* variable : {"ZULMsgCatalogPath", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      unsetenv(variable);
    }
    // With the neutral locale and the variables above unset, no language applies, so lookups use
    // the folders themselves until a test chooses a language.
    std::setlocale(LC_ALL, "C");
    ZULMsgCatalog::Reset();
  }
  ~ZULMsgCatalogTest() override {
    for (const char* variable : {"ZULMsgCatalogPath", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      unsetenv(variable);
    }
    std::setlocale(LC_ALL, "C");
    ZULMsgCatalog::Reset();
  }

  // Writes content as the file dir/name under the root, making the folders it needs.
  void Write(const std::string& dir, const std::string& name, const std::string& content) const {
    fs::create_directories(_root / dir);
    // The stream is a temporary that closes at the end of this statement, so the content is
    // written out before a lookup opens the file.
    std::ofstream(_root / dir / name, std::ios::binary) << content;
  }
  // Points "ZULMsgCatalogPath" at the given folders under the root, in order.
  void UseFolders(std::initializer_list<const char*> dirs) const {
    std::string list;
    // The colon goes in front of each folder but the first: "a" and "b" give root/a:root/b.
    for (const char* dir : dirs) list += (list.empty() ? "" : ":") + (_root / dir).string();
    setenv("ZULMsgCatalogPath", list.c_str(), 1);
  }
  static std::string Message(const char* key, const char* catalog = "Tools") {
    return ZULMsgCatalog::BuildMessage(catalog, key, nullptr, 0, "default", nullptr).ToStdString();
  }

  ZULTemporaryFolder _folder{"ZULMsgCatalogTest"};
  // Members initialise in declaration order, so _folder must stay above _root, whose initialiser
  // calls it.
  const fs::path& _root = _folder.Path();
};

TEST_F(ZULMsgCatalogTest, ReadsKeysAndTextsLineByLine) {
  // Formula is split at its first "=" and keeps the second in its text; the carriage return of the
  // Windows line is trimmed like a blank. The literals break after \x9F because a hex escape would
  // otherwise take the following "e" as one more digit.
  Write("a", "Tools.msg",
        "# display texts\n"
        "TranspMode.WeightedAverage = Weighted Average\n"
        "\n"
        "   \t\n"
        "  Plain=Text  \t\n"
        "  # indented comment = not a text\n"
        "NoEqualSign\n"
        " = no key\n"
        "EmptyText =   \n"
        "Formula = a = b\n"
        "Twice = first\n"
        "Twice = second\n"
        "Windows = line\r\n"
        "Umlaut = Gr\xC3\xB6\xC3\x9F"
        "e \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC\n"
        "Last = no line feed");
  UseFolders({"a"});
  static const struct {
    const char* key;
    const char* want;
  } kCases[] = {
      {"TranspMode.WeightedAverage", "Weighted Average"},
      {"Plain", "Text"},
      {"Formula", "a = b"},
      {"Twice", "second"},
      {"Windows", "line"},
      {"Umlaut",
       "Gr\xC3\xB6\xC3\x9F"
       "e \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC"},
      {"Last", "no line feed"},
      // Missing keys, comments and malformed lines give the default text.
      {"TranspMode.Other", "default"},
      {"transpmode.weightedaverage", "default"},
      {"# display texts", "default"},
      {"# indented comment", "default"},
      {"NoEqualSign", "default"},
      {"", "default"},
      {"EmptyText", "default"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Message(c.key), c.want);
    // The key as the catalog holds it is handed out only with a text of the catalog.
    ZULUnicodeString heldKey("untouched");
    EXPECT_EQ(ZULMsgCatalog::FindMessage("Tools", c.key, "default", heldKey), c.want);
    // A want of "default" marks a miss here, so no text in the catalog above may itself be
    // "default".
    EXPECT_EQ(heldKey, std::string(c.want) == "default" ? "untouched" : c.key);
  }
}

TEST_F(ZULMsgCatalogTest, MissingCatalogGivesTheDefaultText) {
  EXPECT_EQ(Message("Plain"), "default");
  Write("a", "Tools.msg", "Plain = Text\n");
  Write("a", "Other.txt", "Plain = Text\n");
  // The lookup before this stored Tools as an empty catalog, and the one under the empty path does
  // so again; without a Reset after each, the last lookup of this test would still miss the file.
  ZULMsgCatalog::Reset();
  setenv("ZULMsgCatalogPath", "", 1);
  EXPECT_EQ(Message("Plain"), "default");
  ZULMsgCatalog::Reset();
  UseFolders({"a"});
  EXPECT_EQ(Message("Plain", "Unknown"), "default");
  // The suffix is always added, so this looks for Other.txt.msg; the next name would lead to the
  // existing file but is refused for its slash.
  EXPECT_EQ(Message("Plain", "Other.txt"), "default");
  EXPECT_EQ(Message("Plain", "../a/Tools"), "default");
  EXPECT_EQ(Message("Plain", ""), "default");
  // The same folder does give the text, so the four defaults above are due to the names and not to
  // the path.
  EXPECT_EQ(Message("Plain"), "Text");
}

TEST_F(ZULMsgCatalogTest, LanguageSubfolderComesBeforeItsFolder) {
  Write("a", "Tools.msg", "Key = English a\n");
  Write("a/de", "Tools.msg", "Key = Deutsch a\n");
  Write("b", "Tools.msg", "Key = English b\n");
  Write("b/de", "Tools.msg", "Key = Deutsch b\n");
  Write("c/de", "Tools.msg", "Key = Deutsch c\n");
  // An empty variable is passed over, so LANG decides in the row with two empty ones, but LC_ALL
  // set to "C" ends the search and LANG's German is not used. "de_CH.UTF-8@euro" is cut at its
  // first "_" to "de", and "../de" yields no language because of its slash.
  static const struct {
    const char* locale;  // the process's messages locale
    const char* lcAll;   // environment variables, null when unset
    const char* lcMessages;
    const char* lang;
    std::initializer_list<const char*> folders;
    const char* want;
  } kCases[] = {
      {"C", nullptr, nullptr, nullptr, {"a", "b"}, "English a"},
      {"de_DE.UTF-8", nullptr, nullptr, nullptr, {"a", "b"}, "Deutsch a"},
      {"de_DE.UTF-8", nullptr, nullptr, nullptr, {"b", "a"}, "Deutsch b"},
      // A folder's own catalog comes before a later folder's language subfolder.
      {"de_DE.UTF-8", nullptr, nullptr, nullptr, {"missing", "b", "c"}, "Deutsch b"},
      {"C", nullptr, nullptr, nullptr, {"c", "b"}, "English b"},
      // With the neutral process locale, the environment names the language.
      {"C", nullptr, nullptr, "de_DE.UTF-8", {"a"}, "Deutsch a"},
      {"C", nullptr, "de_AT", "fr_FR.UTF-8", {"a"}, "Deutsch a"},
      {"C", "de_CH.UTF-8@euro", nullptr, "fr_FR.UTF-8", {"a"}, "Deutsch a"},
      {"C", "C", nullptr, "de_DE.UTF-8", {"a"}, "English a"},
      {"C", "", "", "de", {"a"}, "Deutsch a"},
      {"C", nullptr, nullptr, "fr_FR.UTF-8", {"a"}, "English a"},
      {"C", nullptr, nullptr, "../de", {"a"}, "English a"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.locale) + " LC_ALL=" + (c.lcAll ? c.lcAll : "-") + " LC_MESSAGES=" +
                 (c.lcMessages ? c.lcMessages : "-") + " LANG=" + (c.lang ? c.lang : "-"));
    // setlocale answers null for a locale that is not installed and changes nothing; without this
    // stop the row would run under the previous row's locale.
    ASSERT_NE(std::setlocale(LC_MESSAGES, c.locale), nullptr)
        << "locale " << c.locale << " is missing (scripts/locale.sh makes de_DE.UTF-8)";
    const std::pair<const char*, const char*> variables[] = {
        {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
    // A null removes the variable, along with any value from the previous row, while "" sets it to
    // an empty value; the rows cover both.
    for (const auto& variable : variables) {
      if (variable.second) {
        setenv(variable.first, variable.second, 1);
      } else {
        unsetenv(variable.first);
      }
    }
    UseFolders(c.folders);
    // All rows ask for the same catalog name, so without this the first row's text would answer
    // for the rest.
    ZULMsgCatalog::Reset();
    EXPECT_EQ(Message("Key"), c.want);
  }
}

TEST_F(ZULMsgCatalogTest, ACatalogIsReadOnceUntilReset) {
  Write("a", "Tools.msg", "Key = first\n");
  UseFolders({"a"});
  EXPECT_EQ(Message("Key"), "first");
  Write("a", "Tools.msg", "Key = second\n");
  // The file already says "second", but the cached catalog answers without reading it again.
  EXPECT_EQ(Message("Key"), "first");
  ZULMsgCatalog::Reset();
  EXPECT_EQ(Message("Key"), "second");
}

TEST_F(ZULMsgCatalogTest, AMissingCatalogIsRememberedUntilReset) {
  UseFolders({"a"});
  // This miss stores an empty Tools catalog, which hides the file written next.
  EXPECT_EQ(Message("Key"), "default");
  Write("a", "Tools.msg", "Key = late\n");
  EXPECT_EQ(Message("Key"), "default");
  ZULMsgCatalog::Reset();
  EXPECT_EQ(Message("Key"), "late");
}

TEST_F(ZULMsgCatalogTest, ADirectoryNamedLikeTheCatalogIsPassedOver) {
  // The path exists but is not a regular file, so the search moves on to b; a check for mere
  // existence would stop here and give an empty catalog.
  fs::create_directories(_root / "a" / "Tools.msg");
  Write("b", "Tools.msg", "Key = from b\n");
  UseFolders({"a", "b"});
  EXPECT_EQ(Message("Key"), "from b");
}

}  // namespace
