/*
 * Checks the text type through its public operations, mostly by running tables of inputs and
 * expected results. Literals convert implicitly to the type, so many checks also exercise its own
 * operator==. The locale is state of the whole process: the fixture sets it to C around each test,
 * and tests that need another one switch it themselves. The last three tests turn to the storage,
 * with texts held inside the object and texts in a shared block.
 */
#include "ZULUnicodeString.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>
#include <vector>

namespace {

// Every test starts and ends under the C locale; the German one has "," as decimal separator.
class ZULUnicodeStringTest : public ::testing::Test {
 protected:
  ZULUnicodeStringTest() { std::setlocale(LC_ALL, "C"); }
  // Needed also when a test stops early under another locale, which would otherwise carry over
  // into the next test.
  ~ZULUnicodeStringTest() override { std::setlocale(LC_ALL, "C"); }

  // A fatal assertion returns only from the function it stands in, so callers wrap this one in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  static void UseGermanLocale() {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "locale de_DE.UTF-8 is missing (scripts/locale.sh makes it)";
  }
};

TEST_F(ZULUnicodeStringTest, StripRemovesEveryAsciiBlankAndKeepsOtherBytes) {
  // Some literals are split because a hex escape takes in all hex digits that follow: the c of
  // "cr" or the b after A0 would join the byte before it.
  static const struct {
    const char* in;
    const char* want;
  } kCases[] = {
      {"  Low  ", "Low"},
      {"A = 1 ; B != 2", "A=1;B!=2"},
      {"\t\n\r\v\fx\t", "x"},
      {" \t ", ""},
      {"", ""},
      {"caf\xC3\xA9 cr\xC3\xA8me",
       "caf\xC3\xA9"
       "cr\xC3\xA8me"},
      // A no-break space (U+00A0) is not an ASCII blank: its bytes stay.
      {"a\xC2\xA0"
       "b",
       "a\xC2\xA0"
       "b"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.in);
    ZULUnicodeString text(c.in);
    text.Strip();
    EXPECT_EQ(text, c.want);
  }
}

TEST_F(ZULUnicodeStringTest, ToLowerChangesOnlyAsciiLettersInAnyLocale) {
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << "locale " << locale << " is missing";
    // C3 84 is one non-ASCII capital letter in UTF-8; its bytes must stay while TRUE and XYZ
    // change.
    ZULUnicodeString text("TRUE \xC3\x84pfel-XYZ 09");
    text.ToLower();
    EXPECT_EQ(text, "true \xC3\x84pfel-xyz 09");
  }
}

TEST_F(ZULUnicodeStringTest, SearchFromStart) {
  // In "abcabc" the match moves with start: 1 from 0, 4 from 2, none from 5. A start outside the
  // text, such as -1 or 4 in "abc", answers -1 and is not clipped.
  static const struct {
    const char* text;
    const char* sub;
    int start;
    int want;
  } kCases[] = {
      {"abcabc", "bc", 0, 1}, {"abcabc", "bc", 2, 4}, {"abcabc", "bc", 5, -1},
      {"abcabc", "x", 0, -1}, {"abc", "bc", -1, -1},  {"abc", "bc", 4, -1},
      {"abc", "abcd", 0, -1}, {"", "a", 0, -1},       {"a!=b", "!=", 0, 1},
      {"abc", "", 3, 3},  // the empty text is found at the end too
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.sub + " @" + std::to_string(c.start));
    EXPECT_EQ(ZULUnicodeString(c.text).Search(c.sub, c.start), c.want);
  }
  EXPECT_TRUE(ZULUnicodeString("GPU Vendor").Contains("Vendor"));
  EXPECT_FALSE(ZULUnicodeString("GPU Vendor").Contains("vendor"));
  EXPECT_TRUE(ZULUnicodeString("!Algo").StartsWith("!"));
  EXPECT_FALSE(ZULUnicodeString("").StartsWith("!"));
}

TEST_F(ZULUnicodeStringTest, SubStringClipsToTheText) {
  // Only the length is clipped: {4, 10} gives "ef", while a start of 6, just past the last byte,
  // gives the empty text.
  static const struct {
    int start;
    int length;
    const char* want;
  } kCases[] = {
      {1, 2, "bc"}, {1, -1, "bcdef"}, {4, 10, "ef"}, {0, 6, "abcdef"}, {0, 0, ""},
      {6, 1, ""},   {-1, 2, ""},      {7, -1, ""},   {5, 1, "f"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.length));
    EXPECT_EQ(ZULUnicodeString("abcdef").SubString(c.start, c.length), c.want);
  }
}

TEST_F(ZULUnicodeStringTest, RemoveIgnoresRangesOutsideTheText) {
  // Unlike in SubString, a negative length does not mean "to the end": {2, -3} changes nothing. A
  // range that starts inside and runs over is clipped, so {3, 100} leaves "abc".
  static const struct {
    int start;
    int length;
    const char* want;
  } kCases[] = {
      {1, 2, "adef"},    {0, 6, ""},       {3, 100, "abc"},   {6, 1, "abcdef"},
      {-1, 2, "abcdef"}, {2, 0, "abcdef"}, {2, -3, "abcdef"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.length));
    ZULUnicodeString text("abcdef");
    text.Remove(c.start, c.length);
    EXPECT_EQ(text, c.want);
  }
}

TEST_F(ZULUnicodeStringTest, RemoveFirstTakesOnlyTheFirstOccurrence) {
  static const struct {
    const char* text;
    const char* sub;
    bool removed;
    const char* want;
  } kCases[] = {
      {"!Algo!", "!", true, "Algo!"}, {"abab", "ab", true, "ab"}, {"abc", "x", false, "abc"},
      {"abc", "", false, "abc"},      {"", "a", false, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " - " + c.sub);
    ZULUnicodeString text(c.text);
    EXPECT_EQ(text.RemoveFirst(c.sub), c.removed);
    EXPECT_EQ(text, c.want);
  }
}

TEST_F(ZULUnicodeStringTest, ReplaceAllScansLeftToRightWithoutRescanning) {
  // Replacing "a" by "aa" would never end if inserted text were scanned again. Matches do not
  // overlap: "aaaa" holds "aa" twice, "aaa" only once with one "a" left over.
  static const struct {
    const char* text;
    const char* from;
    const char* to;
    int count;
    const char* want;
  } kCases[] = {
      {"0.25-4.5", ".", ",", 2, "0,25-4,5"},
      {"aaa", "a", "aa", 3, "aaaaaa"},
      {"aaaa", "aa", "b", 2, "bb"},
      {"aaa", "aa", "b", 1, "ba"},
      {"abc", "x", "y", 0, "abc"},
      {"abc", "", "y", 0, "abc"},
      {"a.b.", ".", "", 2, "ab"},
      {"", ".", ",", 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + ": " + c.from + " -> " + c.to);
    ZULUnicodeString text(c.text);
    EXPECT_EQ(text.ReplaceAll(c.from, c.to), c.count);
    EXPECT_EQ(text, c.want);
  }
}

TEST_F(ZULUnicodeStringTest, CompareAnswersOneForEqualTexts) {
  EXPECT_EQ(ZULUnicodeString("Low").Compare("Low"), 1);
  EXPECT_EQ(ZULUnicodeString("Low").Compare("low"), 0);
  EXPECT_TRUE(ZULUnicodeString("A") < ZULUnicodeString("B"));
  // Byte values decide, not the alphabet: "B" is 0x42 and "a" is 0x61.
  EXPECT_TRUE(ZULUnicodeString("B") < ZULUnicodeString("a"));
  EXPECT_EQ(ZULUnicodeString("A") + "." + "B", "A.B");
  EXPECT_EQ(ZULUnicodeString(nullptr), "");
  EXPECT_EQ(ZULUnicodeString("abcdef", 3), "abc");
}

TEST_F(ZULUnicodeStringTest, ConvertToIntegers) {
  // 99999999999 fits in long long and is clamped afterwards; the 24-digit number is already
  // saturated by strtoll. A lone "-" has no digits, so nothing converts.
  static const struct {
    const char* text;
    int converted;
    long long want;  // read only when converted
  } kIntCases[] = {
      {"42", 1, 42},
      {"  -7 px", 1, -7},
      {"+3", 1, 3},
      {"5-10", 1, 5},
      {"0.9", 1, 0},
      {"99999999999", 1, INT_MAX},
      {"-99999999999", 1, INT_MIN},
      {"999999999999999999999999", 1, INT_MAX},
      {"abc", 0, 0},
      {"", 0, 0},
      {"-", 0, 0},
  };
  for (const auto& c : kIntCases) {
    SCOPED_TRACE(c.text);
    // No case expects 1234, so finding it afterwards shows that a failed conversion wrote nothing.
    int value = 1234;
    EXPECT_EQ(ZULUnicodeString(c.text).ConvertToNum(&value, "%d"), c.converted);
    EXPECT_EQ(value, c.converted ? c.want : 1234);
  }

  // 4294967296 is one above the largest 32-bit value and is clamped to it. Negative numbers give
  // 0, also when they overflow long long.
  static const struct {
    const char* text;
    int converted;
    unsigned long long want;
  } kUnsignedCases[] = {
      {"4294967295", 1, UINT_MAX},
      {"4294967296", 1, UINT_MAX},
      {"99999999999999999999", 1, UINT_MAX},
      {"16", 1, 16},
      {"-5", 1, 0},
      {"-99999999999999999999", 1, 0},
      {"x", 0, 0},
  };
  for (const auto& c : kUnsignedCases) {
    SCOPED_TRACE(c.text);
    unsigned value = 1234;
    EXPECT_EQ(ZULUnicodeString(c.text).ConvertToNum(&value, "%u"), c.converted);
    EXPECT_EQ(value, c.converted ? c.want : 1234u);
  }
}

TEST_F(ZULUnicodeStringTest, ConvertToNumRefusesFormatsThatDoNotFitTheType) {
  // Each row offers one format to all four overloads, and none suits more than one: the forms with
  // l belong to double, the bare ones to float.
  static const struct {
    const char* format;
    bool intFits;
    bool unsignedFits;
    bool doubleFits;
    bool floatFits;
  } kCases[] = {
      {"%d", true, false, false, false},     {"%u", false, true, false, false},
      {"%le", false, false, true, false},    {"%lg", false, false, true, false},
      {"%lf", false, false, true, false},    {"%g", false, false, false, true},
      {"%e", false, false, false, true},     {"%f", false, false, false, true},
      {"%s", false, false, false, false},    {"", false, false, false, false},
      {nullptr, false, false, false, false},
  };
  const ZULUnicodeString text("7");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.format ? c.format : "(null)");
    int i = 0;
    unsigned u = 0;
    double d = 0;
    float f = 0;
    EXPECT_EQ(text.ConvertToNum(&i, c.format), c.intFits ? 1 : 0);
    EXPECT_EQ(text.ConvertToNum(&u, c.format), c.unsignedFits ? 1 : 0);
    EXPECT_EQ(text.ConvertToNum(&d, c.format), c.doubleFits ? 1 : 0);
    EXPECT_EQ(text.ConvertToNum(&f, c.format), c.floatFits ? 1 : 0);
    EXPECT_EQ(i, c.intFits ? 7 : 0);
    EXPECT_EQ(u, c.unsignedFits ? 7u : 0u);
    EXPECT_EQ(d, c.doubleFits ? 7.0 : 0.0);
    EXPECT_EQ(f, c.floatFits ? 7.0f : 0.0f);
  }
  // The cast selects the int overload; a bare nullptr would fit all four.
  EXPECT_EQ(text.ConvertToNum(static_cast<int*>(nullptr), "%d"), 0);
}

// Reals are read with the locale's decimal separator: "." under C, "," under de_DE.
TEST_F(ZULUnicodeStringTest, ConvertToRealsFollowsTheLocaleSeparator) {
  // Reading stops at a character that is not the current separator: "0,25" under C gives 0 and
  // still counts as converted, because the leading digit was read.
  static const struct {
    bool german;
    const char* text;
    double want;
  } kCases[] = {
      {false, "0.25", 0.25}, {false, "0,25", 0.0}, {false, " 1e3x", 1000.0},
      {true, "0,25", 0.25},  {true, "0.25", 0.0},  {true, "-4,5", -4.5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.german ? "de_DE: " : "C: ") + c.text);
    if (c.german) {
      ASSERT_NO_FATAL_FAILURE(UseGermanLocale());
    }
    double d = -1;
    float f = -1;
    EXPECT_EQ(ZULUnicodeString(c.text).ConvertToNum(&d, "%le"), 1);
    EXPECT_EQ(ZULUnicodeString(c.text).ConvertToNum(&f, "%g"), 1);
    EXPECT_DOUBLE_EQ(d, c.want);
    EXPECT_FLOAT_EQ(f, static_cast<float>(c.want));
    // Rows for the C locale do not set it themselves, so it is restored before the next row.
    std::setlocale(LC_ALL, "C");
  }
  double untouched = -1;
  EXPECT_EQ(ZULUnicodeString("high").ConvertToNum(&untouched, "%le"), 0);
  EXPECT_EQ(untouched, -1);
}

TEST_F(ZULUnicodeStringTest, BuildFromNum) {
  ZULUnicodeString text("old");
  text.BuildFromNum(-12);
  EXPECT_EQ(text, "-12");
  text.BuildFromNum(4000000000u);
  EXPECT_EQ(text, "4000000000");
  text.BuildFromNum(0.5);
  EXPECT_EQ(text, "0.5");
  text.BuildFromNum(0.5, "%le");
  EXPECT_EQ(text, "5.000000e-01");
  text.BuildFromNum(1e300, "%f");
  // 1e300 has 301 digits before the separator; the separator and six decimals add 7.
  EXPECT_EQ(text.GetLength(), 301 + 7);
  // A format that does not fit the type leaves the text empty.
  text.BuildFromNum(3, "%g");
  EXPECT_EQ(text, "");
  // Filled again, so that the empty result comes from the next refused call and not from the
  // previous one.
  text = "old";
  text.BuildFromNum(0.5, "%d");
  EXPECT_EQ(text, "");
  text = "old";
  text.BuildFromNum(2.0, "%s");
  EXPECT_EQ(text, "");
}

TEST_F(ZULUnicodeStringTest, BuildFromRealWritesTheLocaleSeparator) {
  ASSERT_NO_FATAL_FAILURE(UseGermanLocale());
  ZULUnicodeString text;
  text.BuildFromNum(0.25);
  EXPECT_EQ(text, "0,25");
  double back = 0;
  EXPECT_EQ(text.ConvertToNum(&back, "%le"), 1);
  EXPECT_DOUBLE_EQ(back, 0.25);
}

// Texts on both sides of the length held inside the object (23 bytes), with NUL bytes inside:
// every operation answers by the bytes, copies and moves keep them, and changing one copy of a
// shared text leaves the others as they were.
TEST_F(ZULUnicodeStringTest, TextsOfEveryLengthCopiedMovedAndChanged) {
  // 23 is the longest text held inside, 24 the shortest that needs a block.
  for (std::size_t length : {0u, 1u, 15u, 16u, 22u, 23u, 24u, 25u, 100u}) {
    SCOPED_TRACE(length);
    std::string bytes;
    // NUL bytes fall at 3, 10, 17 and so on. Byte 0 is "A", so a non-empty text has a letter for
    // ToLower to change.
    for (std::size_t i = 0; i < length; ++i)
      bytes += static_cast<char>(i % 7 == 3 ? '\0' : 'A' + i % 26);
    const ZULUnicodeString text(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(text.GetLength(), static_cast<int>(length));
    EXPECT_EQ(text.ToStdString(), bytes);
    // At length 23 this is the object's last byte, which holds 23 - 23 = 0 and so also ends the
    // text.
    EXPECT_EQ(text.CastToCharPtr()[length], '\0');

    ZULUnicodeString copy = text;
    EXPECT_EQ(copy, text);
    EXPECT_EQ(copy.View(), bytes);
    // From 24 bytes on, copy shares the block of text, so the change must give copy storage of its
    // own.
    copy.ToLower();
    EXPECT_EQ(text.ToStdString(), bytes) << "the original is left alone";
    EXPECT_EQ(copy == text, length == 0);

    ZULUnicodeString assigned("x");
    assigned = text;
    assigned = assigned;  // NOLINT: assigning a text to itself keeps it
    EXPECT_EQ(assigned.View(), bytes);
    ZULUnicodeString moved(std::move(assigned));
    EXPECT_EQ(moved.View(), bytes);
    EXPECT_TRUE(assigned.IsEmpty());  // NOLINT: a moved-from text is empty
    assigned = std::move(moved);
    EXPECT_EQ(assigned.View(), bytes);

    // At 22 and 23 bytes the joined text, 26 or 27 bytes long, moves from inside the object to a
    // block.
    ZULUnicodeString longer = text + "tail";
    EXPECT_EQ(longer.View(), bytes + "tail");
    longer += text;
    EXPECT_EQ(longer.View(), bytes + "tail" + bytes);
    // A proper prefix orders first. At length 15 this compares a text held inside with a block of
    // 34 bytes.
    EXPECT_LT(text, longer);
  }
}

// Texts of one length order by their bytes, unsigned, whether held inside or shared.
TEST_F(ZULUnicodeStringTest, OrderIsTheByteOrder) {
  // The full 30 bytes need a block, while the cuts to at + 1 bytes give 1, 11, 23 and 30, of which
  // the first three are held inside.
  const std::string base(30, 'm');
  for (std::size_t at : {0u, 10u, 22u, 29u}) {
    std::string low = base, high = base;
    low[at] = 'a';
    // C3 is negative where char is signed, so a signed comparison would put high before low.
    high[at] = '\xC3';
    EXPECT_LT(ZULUnicodeString(low), ZULUnicodeString(high)) << at;
    EXPECT_LT(ZULUnicodeString(low.substr(0, at + 1)), ZULUnicodeString(high.substr(0, at + 1)));
    EXPECT_FALSE(ZULUnicodeString(high) < ZULUnicodeString(high));
  }
}

// Texts of any lengths order as their bytes do: a prefix first, a NUL byte before any other byte,
// across the eight-byte steps and the border between texts held inside and shared.
TEST_F(ZULUnicodeStringTest, OrderOfPrefixesAndNulBytes) {
  // "a" alone and "a" with a NUL byte after it look the same once padded; only the length tells
  // them apart.
  std::vector<std::string> texts{"", std::string(1, '\0'), "a", std::string("a\0", 2), "ab"};
  for (std::size_t length : {7u, 8u, 9u, 15u, 16u, 17u, 22u, 23u, 24u, 30u}) {
    texts.push_back(std::string(length, 'x'));
    texts.push_back(std::string(length - 1, 'x') + '\0');
    // At length 23 this FF lies right before the object's last byte, where the same value would
    // mark a shared text.
    texts.push_back(std::string(length - 1, 'x') + '\xFF');
    texts.push_back(std::string(length - 1, 'x') + 'w');
  }
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      // Passing the length keeps NUL bytes; from a bare pointer the text would end at the first
      // one.
      const ZULUnicodeString left(a.data(), static_cast<int>(a.size()));
      const ZULUnicodeString right(b.data(), static_cast<int>(b.size()));
      // std::string compares unsigned bytes and then lengths, so it serves as the reference. The
      // loops cover each pair in both directions and each text against itself.
      EXPECT_EQ(left < right, a < b) << a.size() << " " << b.size();
    }
  }
}

}  // namespace
