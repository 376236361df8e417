/*
 * Checks the graphics-card queries through their public functions: what was set wins, a reset
 * brings back the probe's answers, and names are cut to the caller's buffer. What is set is shared
 * by the whole process, so the fixture resets it around each test. The machine's own device is
 * unknown here, so expected defaults are taken from the probe and not written as constants.
 */
#include "ZULGraphicCard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ZULGraphicCardProbe.h"

namespace {

// Resets before a test as well as after it, so that a test neither inherits set values nor leaves
// them behind. The helpers turn the buffer-writing queries into values that can be compared.
class ZULGraphicCardTest : public ::testing::Test {
 protected:
  ZULGraphicCardTest() { ZULResetGraphicCard(); }
  ~ZULGraphicCardTest() override { ZULResetGraphicCard(); }

  static std::string Name(int size = 512) {
    // Four marker bytes follow the size bytes offered to the query; a write beyond size changes
    // them.
    std::string buffer(static_cast<std::size_t>(size) + 4, '#');
    EXPECT_EQ(ZULGetGraphicCardName(&buffer[0], size), 0);
    EXPECT_EQ(buffer.substr(static_cast<std::size_t>(size)), "####") << "written past size";
    // Going through c_str ends the result at the first null, which drops the markers and the
    // unused rest of the buffer.
    return buffer.c_str();
  }
  static std::string Vendor() {
    char buffer[512];
    EXPECT_EQ(ZULGetGraphicCardVendor(buffer, sizeof buffer), 0);
    return buffer;
  }
  static EVendorID VendorID() {
    EVendorID id = VendorUnknown;
    ZULGetGraphicCardVendorID(id);
    return id;
  }
};

TEST_F(ZULGraphicCardTest, AnswersWhatWasSetAndTheMachineAfterReset) {
  ZULSetGraphicCardName("NVIDIA T1000 8GB");
  ZULSetGraphicCardVendorID(VendorNVIDIA);
  ZULSetGraphicCardVendor("NVIDIA Corporation");
  EXPECT_EQ(Name(), "NVIDIA T1000 8GB");
  EXPECT_EQ(VendorID(), VendorNVIDIA);
  EXPECT_EQ(Vendor(), "NVIDIA Corporation");

  ZULSetGraphicCardName(nullptr);
  EXPECT_EQ(Name(), ZULGraphicCardProbe::GetMachine().GetDeviceName());
  EXPECT_EQ(VendorID(), VendorNVIDIA) << "only the name went back to the machine";

  ZULResetGraphicCard();
  const ZULGraphicCardProbe& machine = ZULGraphicCardProbe::GetMachine();
  EXPECT_EQ(VendorID(), static_cast<EVendorID>(machine.GetVendorID()));
  // For a known identifier the query gives a short name such as "NVIDIA", while the probe holds
  // the database's longer one, so the two are compared just for identifier 0, where the probe has
  // read no names.
  if (machine.GetVendorID() == VendorUnknown) {
    EXPECT_EQ(Vendor(), machine.GetVendorName());
  }
}

TEST_F(ZULGraphicCardTest, TheVendorNameIsTheShortNameOfTheIdentifierUnlessSet) {
  static const struct {
    EVendorID id;
    const char* want;
  } kCases[] = {
      {VendorNVIDIA, "NVIDIA"}, {VendorAMD, "AMD"},   {VendorIntel, "Intel"},
      {VendorApple, "Apple"},   {VendorMesa, "Mesa"}, {static_cast<EVendorID>(0x1234), ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.want);
    ZULSetGraphicCardVendorID(c.id);
    EXPECT_EQ(Vendor(), c.want);
  }
  ZULSetGraphicCardVendor("NVIDIA Corporation");
  EXPECT_EQ(Vendor(), "NVIDIA Corporation") << "a name set wins over the identifier";
  ZULSetGraphicCardVendor("");
  EXPECT_EQ(Vendor(), "") << "also an empty one";
}

TEST_F(ZULGraphicCardTest, NamesAreCutToTheBufferWithoutSplittingACharacter) {
  // One byte of size goes to the terminating null. "Radeon" needs 7, so size 6 keeps five letters.
  // "GPU " and the two-byte letter also need 7; size 6 leaves five bytes, which would split the
  // letter, so it is dropped whole. The three-byte character in size 3 leaves nothing.
  static const struct {
    const char* name;
    int size;
    const char* want;
  } kCases[] = {
      {"Radeon", 512, "Radeon"},
      {"Radeon", 7, "Radeon"},
      {"Radeon", 6, "Radeo"},
      {"Radeon", 1, ""},
      {"GPU \xC3\xA9", 7, "GPU \xC3\xA9"},
      {"GPU \xC3\xA9", 6, "GPU "},  // the two bytes of the accented letter do not fit
      {"\xE2\x82\xAC", 3, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.size));
    ZULSetGraphicCardName(c.name);
    EXPECT_EQ(Name(c.size), c.want);
  }
  char buffer[4];
  EXPECT_EQ(ZULGetGraphicCardName(nullptr, 4), 1);
  EXPECT_EQ(ZULGetGraphicCardName(buffer, 0), 1);
  EXPECT_EQ(ZULGetGraphicCardVendor(buffer, -1), 1);
}

TEST_F(ZULGraphicCardTest, TheBufferFormWritesTheVendorNameIntoItsFixedSize) {
  unsigned char buffer[kGraphicCardVendorSize + 4];
  std::memset(buffer, '#', sizeof buffer);
  ZULSetGraphicCardVendor("NVIDIA Corporation");
  EXPECT_EQ(ZULGetGraphicCardVendor(buffer), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer), "NVIDIA Corporation");

  // 612 characters go into a 512-byte buffer: 511 are kept, followed by the null, and the four
  // markers behind it stay as they were.
  const std::string longName(kGraphicCardVendorSize + 100, 'v');
  ZULSetGraphicCardVendor(longName.c_str());
  EXPECT_EQ(ZULGetGraphicCardVendor(buffer), 0);
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(buffer)), kGraphicCardVendorSize - 1u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer) + kGraphicCardVendorSize, 4), "####")
      << "written past the buffer";
}

}  // namespace
