// The diagnostics are written as the JSON library writes them: each text escaped byte for byte
// as it would be (quotes, backslashes, control characters, characters beyond ASCII, bytes that
// are no UTF-8), so that the server's messages stay what its clients have read so far.
#include "VqmLspDiagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Json = VqmLspDiagnostics::Json;

TEST(VqmLspDiagnosticsTest, TextsAreWrittenAsTheJsonLibraryWritesThem) {
  const VqmLspText text("<QualityDefinitions>\n  <Param Name=\"A\"/>\n</QualityDefinitions>\n");
  static const char* const kMessages[] = {
      "plain words",
      "Param Name=\"A\": a \\ backslash",
      "controls \x01\x1f\b\f\n\r\t and \x7f",
      "beyond ASCII: \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
      "no UTF-8: \xff \xc3",
  };
  for (const char* message : kMessages) {
    SCOPED_TRACE(message);
    VqmLintFinding finding;
    finding.line = 2;
    finding.column = 3;
    finding.severity = "warning";
    finding.rule = "unknown-element";
    finding.message = message;
    finding.hint = message;
    finding.notes.push_back({"f.xml", 1, 1, message});
    finding.situations = {message};
    std::vector<std::string> out;
    VqmLspDiagnostics::AppendFromFindings(text, Json::object(), {finding, finding}, "file:///a\"b",
                                          out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], VqmLspDiagnostics::Serialized(Json::parse(out[0])));
    const Json diagnostic = Json::parse(out[0])[1];
    EXPECT_EQ(diagnostic, VqmLspDiagnostics::FromFinding(text, finding, "file:///a\"b"));
    EXPECT_EQ(diagnostic["range"],
              Json::parse(R"({"start":{"line":1,"character":3},"end":{"line":1,"character":8}})"));
    EXPECT_EQ(diagnostic["relatedInformation"][0]["location"]["uri"], "file:///a\"b");
  }
}
}  // namespace
