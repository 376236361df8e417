// Fuzz target: what a language client sends to "vqm lsp". The input is the byte stream of the
// client, cut into frames by the message reader (fed in pieces whose size the first byte
// chooses), each body parsed as JSON as the server parses it (nested no deeper than its limit)
// and copied; the same bytes are then an open document, whose text is cut into tags and asked
// every question of the server (hover, completion, definition, symbols, references, highlights,
// rename, code actions on findings spread over it, folding, formatting) at positions spread
// over it.
//
// Checks: the reader never keeps more than one header and one body beside the piece fed; a body
// is read as the JSON library's own parser reads it; every answer is JSON that can be written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "VqmJson.h"
#include "VqmLspAnswers.h"
#include "VqmLspCodeActions.h"
#include "VqmLspLayout.h"
#include "VqmLspMessageReader.h"
#include "VqmLspReferences.h"
#include "VqmLspText.h"

namespace {
void ReadFrames(const std::string& input) {
  const std::size_t piece = input.empty() ? 1 : static_cast<unsigned char>(input[0]) % 64 + 1;
  VqmLspMessageReader reader;
  for (std::size_t at = 0; at < input.size(); at += piece) {
    reader.Append(input.data() + at, std::min(piece, input.size() - at));
    std::string body, error;
    while (reader.Next(body, error) != VqmLspMessageReader::ResultNone) {
      const VqmJson::Json message = VqmJson::Parse(body);
      const VqmJson::Json copy = message;
      if (!message.is_discarded() && (copy != message || message.dump().empty())) std::abort();
      // Long strings are decoded apart from the library's reader, to the reader's result.
      if (!message.is_discarded() && VqmJson::Json::parse(body, nullptr, false) != message) {
        std::abort();
      }
    }
    if (reader.GetBuffered() >
        VqmLspMessageReader::kMaxHeader + VqmLspMessageReader::kMaxBody + 2 * piece) {
      std::abort();
    }
  }
}

// A finding that suggests a fix on each of the first lines, at columns spread over them, so that
// the quick fixes and the silencing act on any text.
std::vector<VqmLintFinding> Findings(long lines) {
  std::vector<VqmLintFinding> findings;
  for (long line = 0; line <= lines && line < 8; ++line) {
    for (long column : {1L, 40L}) {
      VqmLintFinding finding;
      finding.line = line;
      finding.column = column;
      finding.endColumn = column + 4;
      finding.rule = "unknown-element";
      finding.message = "unknown element";
      finding.hint = "did you mean \"Param\"?";
      findings.push_back(std::move(finding));
    }
  }
  return findings;
}

void AskEverywhere(const std::string& input) {
  const VqmLspText text(input);
  const long lines = static_cast<long>(std::count(input.begin(), input.end(), '\n')) + 1;
  const nlohmann::ordered_json reading = nlohmann::ordered_json::object();
  const std::vector<VqmLintFinding> findings = Findings(lines);
  auto ask = [&](VqmLspAnswers::Json (*answer)(const VqmLspAnswers::Request&),
                 const VqmLspAnswers::Request& request) {
    try {
      answer(request).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const VqmLspAnswers::Refusal&) {
      // A refused rename: an answer too.
    }
  };
  const VqmLspAnswers::Request whole{text, reading, findings, "file:///x.xml", {}, {},
                                     true, {},      {}};
  for (auto answer :
       {&VqmLspAnswers::Symbols, &VqmLspLayout::FoldingRange, &VqmLspLayout::Formatting}) {
    ask(answer, whole);
  }
  for (long line = -1; line <= lines && line < 8; ++line) {
    for (long character : {-1L, 2L, 9L, 100000L}) {
      const VqmLspAnswers::Request request{
          text,  reading,   findings, "file:///x.xml", {line, character}, {line + 1, 0},
          false, "Renamed", {}};
      for (auto answer : {&VqmLspAnswers::Hover, &VqmLspAnswers::Completion,
                          &VqmLspAnswers::Definition, &VqmLspReferences::References,
                          &VqmLspReferences::DocumentHighlight, &VqmLspReferences::PrepareRename,
                          &VqmLspReferences::Rename, &VqmLspCodeActions::CodeActions}) {
        ask(answer, request);
      }
      text.ToPosition(text.Offset({line, character}));
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  ReadFrames(input);
  AskEverywhere(input);
  return 0;
}
