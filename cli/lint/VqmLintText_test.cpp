// VqmLintText::Locate: the tags that the text pass found are cut where it found them, giving the
// same places as reading the file through (which is left for the tags it did not find).
#include "VqmLintText.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

namespace {

std::string Spans(const VqmLintText::TagPlaces& tag) {
  const auto text = [](const VqmLintText::Span& s) {
    return std::to_string(s.line) + ":" + std::to_string(s.column) + "-" +
           std::to_string(s.endLine) + ":" + std::to_string(s.endColumn);
  };
  std::string spans = text(tag.name);
  for (const auto& attribute : tag.attributes) {
    spans += " " + attribute.name + "=" + attribute.written + "@" + text(attribute.key) + "," +
             text(attribute.value) + "," + text(attribute.whole);
  }
  return spans;
}

TEST(VqmLintTextTest, TagsAreLocatedWhereTheScanFoundThem) {
  std::string folder = (std::filesystem::temp_directory_path() / "vqm-lint-text-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/VisQualityPresetDefinition.xml";
  // A tag over lines ended by CRLF, characters of several bytes before and inside a value, a
  // prefixed attribute, a comment holding something like a tag.
  std::ofstream(path, std::ios::binary)
      << "<?xml version=\"1.0\"?>\r\n<QualityDefinitions xmlns:x=\"urn:x\">\r\n"
         "  <!-- <Param Name=\"No\"/> -->\r\n"
         "  <Param Name=\"Ombre\xC3\xA9\" Type=\"Bool\"\r\n         x:Note=\"\xE2\x82\xAC\"/>"
         "<ParamGroup Name=\"G\"/>\r\n</QualityDefinitions>\r\n";
  VqmLintText::Result scanned;
  std::string error;
  ASSERT_EQ(VqmLintText::Scan(path, path, scanned, error), 0) << error;
  ASSERT_EQ(scanned.tags.size(), 3u);
  VqmLintText::Places cut, read;
  for (const auto& tag : scanned.tags) {
    cut[{tag.line, tag.column}];
    read[{tag.line, tag.column}];
  }
  // Not a start tag: left alone either way.
  cut[{3, 8}];
  read[{3, 8}];
  VqmLintText::Locate(path, scanned, cut);
  VqmLintText::Locate(path, VqmLintText::Result(), read);
  for (const auto& [place, tag] : read) {
    SCOPED_TRACE(std::to_string(place.first) + ":" + std::to_string(place.second));
    EXPECT_EQ(Spans(cut.at(place)), Spans(tag));
  }
  EXPECT_EQ(
      Spans(cut.at({4, 3})),
      "4:4-4:9 Name=Ombre\xC3\xA9@4:10-4:14,4:16-4:22,4:10-4:23 Type=Bool@4:24-4:28,4:30-4:34,"
      "4:24-4:35 x:Note=\xE2\x82\xAC@5:10-5:16,5:18-5:19,5:10-5:20");
  EXPECT_EQ(cut.at({3, 8}).name.line, 0);
  std::filesystem::remove_all(folder);
}
}  // namespace
