/*
 * Tests how the message reader cuts a byte stream into messages and recovers after refusing one.
 * The helper feeds the input in pieces of a chosen size and asks for results after each piece
 * until there are none, so a test can compare one list of messages and errors across different
 * splits. The last test reuses one reader across its cases, so each case also depends on the state
 * the previous one left behind.
 */
#include "VqmLspMessageReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What the reader makes of input fed in pieces of chunk bytes: each message as "M:body", each
// refusal as "R:error".
std::vector<std::string> ReadAll(VqmLspMessageReader& reader, const std::string& input,
                                 std::size_t chunk = 1 << 20) {
  std::vector<std::string> out;
  // Next is called until ResultNone after every Append, since one piece may complete several
  // messages. The reader keeps its state between calls, so a caller may feed one stream through
  // several calls of ReadAll.
  for (std::size_t i = 0; i < input.size(); i += chunk) {
    reader.Append(input.data() + i, std::min(chunk, input.size() - i));
    std::string body, error;
    for (VqmLspMessageReader::EResult r;
         (r = reader.Next(body, error)) != VqmLspMessageReader::ResultNone;) {
      out.push_back(r == VqmLspMessageReader::ResultMessage ? "M:" + body : "R:" + error);
    }
  }
  return out;
}

std::vector<std::string> ReadAll(const std::string& input, std::size_t chunk = 1 << 20) {
  VqmLspMessageReader reader;
  return ReadAll(reader, input, chunk);
}

TEST(VqmLspMessageReaderTest, CutsFramesWhateverPiecesTheyArriveIn) {
  // The middle header is written by hand: another field first, the length's name in lower case and
  // two blanks before its value. The last frame has an empty body, which must still come out as a
  // message.
  const std::string input = VqmLspMessageReader::Frame("{\"a\":1}") +
                            "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n"
                            "content-length:  2\r\n\r\n{}" +
                            VqmLspMessageReader::Frame("");
  // Pieces of one byte split every line end and every header name.
  for (std::size_t chunk : {1, 3, 7, 1000}) {
    SCOPED_TRACE(chunk);
    EXPECT_THAT(ReadAll(input, chunk), ElementsAre("M:{\"a\":1}", "M:{}", "M:"));
  }
}

// A refused header leaves the length of its body unknown: the body is passed over, not read as
// the next header, and the message after it is read, however the bytes arrive.
TEST(VqmLspMessageReaderTest, RefusesMalformedHeadersAndGoesOnWithTheNextMessage) {
  static const struct {
    const char* header;
    const char* error;
  } kCases[] = {
      {"Content-Type: x\r\n\r\n", "no Content-Length"},
      {"Content-Length: abc\r\n\r\n", "Content-Length \"abc\""},
      {"Content-Length: -1\r\n\r\n", "Content-Length \"-1\""},
      {"Content-Length: 99999999999999999999\r\n\r\n", "Content-Length"},
      {"Content-Length: 2\r\nContent-Length: 3\r\n\r\n", "two different"},
      {"garbage\r\n\r\n", "not \"Name: value\""},
  };
  for (const auto& c : kCases) {
    // With the empty body the next frame follows the refused header at once; with the other one,
    // its bytes must be passed over first.
    for (const char* body : {"", R"({"jsonrpc": "2.0", "id": 1, "method": "shutdown"})"}) {
      for (std::size_t chunk : {1, 5, 1000}) {
        SCOPED_TRACE(std::string(c.header) + body + " in pieces of " + std::to_string(chunk));
        const std::vector<std::string> out =
            ReadAll(std::string(c.header) + body + VqmLspMessageReader::Frame("{}") +
                        VqmLspMessageReader::Frame("[]"),
                    chunk);
        // Stops here on a wrong count, since the lines below index three results.
        ASSERT_EQ(out.size(), 3u);
        EXPECT_THAT(out[0], HasSubstr(c.error));
        EXPECT_EQ(out[1], "M:{}");
        EXPECT_EQ(out[2], "M:[]");
      }
    }
  }
}

TEST(VqmLspMessageReaderTest, PassesOverTooLongHeadersAndBodiesWithoutKeepingThem) {
  VqmLspMessageReader reader;
  // The filler is 3 * 8192 = 24576 bytes, fed 512 at a time, so the limit is passed long before
  // the empty line arrives.
  const std::string longHeader =
      "X-Filler: " + std::string(3 * VqmLspMessageReader::kMaxHeader, 'x') + "\r\n\r\n";
  EXPECT_THAT(ReadAll(reader, longHeader + VqmLspMessageReader::Frame("{}"), 512),
              ElementsAre(HasSubstr("header is longer"), "M:{}"));
  // The body of the long header's message is passed over with it.
  const std::string longFrame = "X-Filler: " + std::string(VqmLspMessageReader::kMaxHeader, 'x') +
                                "\r\nContent-Length: 7\r\n\r\n{\"a\":1}";
  EXPECT_THAT(ReadAll(reader, longFrame + VqmLspMessageReader::Frame("{}"), 100),
              ElementsAre(HasSubstr("header is longer"), "M:{}"));
  EXPECT_EQ(reader.GetBuffered(), 0u);

  // One byte over the limit, refused from the header alone before any of the body is sent.
  const std::size_t size = VqmLspMessageReader::kMaxBody + 1;
  std::vector<std::string> out =
      ReadAll(reader, "Content-Length: " + std::to_string(size) + "\r\n\r\n", 64);
  EXPECT_THAT(out, ElementsAre(HasSubstr("is longer than")));
  const std::string piece(1 << 20, ' ');
  std::size_t largest = 0;
  // The body is 128 MiB + 64 KiB + 1 byte, so 128 full pieces of 1 MiB are sent and then one of
  // 65537 bytes. None may give a result.
  for (std::size_t sent = 0; sent < size; sent += piece.size()) {
    out = ReadAll(reader, piece.substr(0, std::min(piece.size(), size - sent)));
    EXPECT_TRUE(out.empty());
    largest = std::max(largest, reader.GetBuffered());
  }
  EXPECT_LE(largest, piece.size());
  // Reads correctly only if exactly the declared number of bytes was passed over.
  EXPECT_THAT(ReadAll(reader, VqmLspMessageReader::Frame("{}")), ElementsAre("M:{}"));
}

}  // namespace
