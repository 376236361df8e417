// The language server's worker takes each text as the bytes that follow its request line, as
// many as the line says, and answers each request in turn; a length it cannot take ends it.
#include "VqmLspWorker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VqmJson.h"
#include "VqmLspServer.h"
#include "VqmTestProcess_testing.h"

namespace {
using ::testing::HasSubstr;
using Json = VqmLspWorker::Json;

std::string Read(const std::string& text, const std::string& key, bool report = false) {
  return Json{{"op", "read"},
              {"length", text.size()},
              {"name", "VisQualityPresetDefinition.xml"},
              {"key", key},
              {"report", report}}
             .dump() +
         "\n" + text;
}

// The worker's answer lines, parsed.
std::vector<Json> Answers(const std::string& out) {
  std::vector<Json> answers;
  for (const std::string& line : VqmTestProcess::Lines(out))
    answers.push_back(VqmJson::Parse(line));
  return answers;
}

std::vector<std::string> Args() { return VqmTestProcess::FixtureArgs("lsp", {"--worker"}); }

// A text without a line end at its end, one with what JSON would escape (quotes, a tab, a
// backslash, a carriage return, a byte that is no UTF-8) and a request right after each: the
// texts are read as they are, and the requests after them are not taken for text.
TEST(VqmLspWorkerTest, TakesEachTextAsTheBytesAfterItsRequest) {
  const std::string first = "<QualityDefinitions>\n  <Unknown/>\n</QualityDefinitions>";
  const std::string second =
      "<QualityDefinitions>\r\n\t<Param Name=\"A\\B\" Type=\"Bool\" Range=\"\xff\"/>\n"
      "</QualityDefinitions>\n";
  const VqmTestProcess::Result run = VqmTestProcess::RunWithInput(
      Args(), Read(first, "1") + Read(second, "2") + Json{{"op", "report"}, {"key", "1"}}.dump() +
                  "\n" + Read("", "3"));
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> findings;
  std::vector<Json> results;
  for (const Json& answer : Answers(run.out)) {
    if (answer.contains("finding")) findings.push_back(answer["finding"]["rule"]);
    if (answer.contains("result")) results.push_back(answer["result"]);
  }
  ASSERT_EQ(results.size(), 4u) << run.out;
  EXPECT_THAT(findings, ::testing::Contains("unknown-element"));
  // The report of the first text: its two elements as the reader saw them, and what the
  // library made of it.
  EXPECT_EQ(results[2]["events"], 2) << results[2];
  EXPECT_EQ(results[2]["state"]["renderMode"], "static");
  EXPECT_EQ(results[3]["findings"], 1) << results[3];
}

TEST(VqmLspWorkerTest, ALengthItCannotTakeEndsIt) {
  static const struct {
    const char* what;
    std::string input;
    const char* error;
  } kCases[] = {
      {"beyond the server's documents",
       Json{{"op", "read"}, {"length", VqmLspServer::kMaxText + 1}, {"key", "1"}}.dump() + "\n",
       "a text of"},
      {"no count",
       R"({"op": "read", "length": "12", "key": "1"})"
       "\n",
       "a text of"},
      {"negative",
       R"({"op": "read", "length": -1, "key": "1"})"
       "\n",
       "a text of"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const VqmTestProcess::Result run = VqmTestProcess::RunWithInput(Args(), c.input);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr(c.error));
  }
  // A text that its input ends before: nothing more to answer.
  const std::string request = Read("<QualityDefinitions/>", "1");
  const VqmTestProcess::Result cut =
      VqmTestProcess::RunWithInput(Args(), request.substr(0, request.size() - 5));
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(Answers(cut.out).size(), 1u) << cut.out;
}
}  // namespace
