/*
 * Answers folding and formatting requests from the list of markup pieces that VqmLspText holds, in
 * document order. FoldingRange pairs each opening tag with its end and keeps what spans lines.
 * Formatting follows the nesting depth through the pieces and rewrites the blanks between
 * neighbours, with Unit giving one level of indentation and Indented the new gap. Its edits all
 * refer to the text as it was received and lie in separate gaps, so none shifts another.
 */
#include "VqmLspLayout.h"

#include <algorithm>

namespace {
using Json = VqmLspLayout::Json;
using Piece = VqmLspText::Piece;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text that replaces the blanks of gap: its line breaks, then indentation.
std::string Indented(const std::string& gap, const std::string& indentation) {
  // Blanks between line breaks go too, so empty lines end up without trailing spaces.
  std::string out;
  for (std::size_t i = 0; i < gap.size(); ++i) {
    if (gap[i] == '\n' || gap[i] == '\r') out += gap[i];
  }
  return out + indentation;
}

// The indentation of one level: options' "tabSize" spaces (2 when it gives none, 16 at most),
// or a tab when its "insertSpaces" is false.
std::string Unit(const Json& options) {
  // The values are fetched as JSON, so one of the wrong type falls back to the default and does
  // not throw. A "tabSize" of 40 gives 16 spaces, -1 gives none and "4" as a string gives 2.
  const Json size = options.is_object() ? options.value("tabSize", Json(2)) : Json(2);
  const Json spaces = options.is_object() ? options.value("insertSpaces", Json(true)) : Json(true);
  if (spaces.is_boolean() && !spaces.get<bool>()) return "\t";
  const long count = size.is_number_integer() ? std::clamp(size.get<long>(), 0L, 16L) : 2L;
  return std::string(static_cast<std::size_t>(count), ' ');
}
}  // namespace

Json VqmLspLayout::FoldingRange(const VqmLspAnswers::Request& request) {
  const VqmLspText& text = request.text;
  Json ranges = Json::array();
  for (const Piece& piece : text.GetPieces()) {
    long start = text.ToPosition(piece.start).line;
    long end = 0;
    if (piece.kind == Piece::KindTag) {
      const VqmLspText::Tag& tag = text.GetTags()[piece.index];
      const std::size_t close = text.EndOf(piece.index);
      // An element whose end is its own tag has no content to fold.
      if (tag.closing || close == piece.index) continue;
      end = text.ToPosition(text.GetTags()[close].start).line - 1;
    } else if (piece.kind == Piece::KindComment) {
      end = text.ToPosition(piece.end).line;
    } else {
      continue;
    }
    if (end <= start) continue;
    Json range = {{"startLine", start}, {"endLine", end}};
    if (piece.kind == Piece::KindComment) range["kind"] = "comment";
    ranges.push_back(range);
  }
  return ranges;
}

Json VqmLspLayout::Formatting(const VqmLspAnswers::Request& request) {
  const VqmLspText& text = request.text;
  const std::string& t = text.GetText();
  const std::string unit = Unit(request.options);
  const std::vector<Piece>& pieces = text.GetPieces();
  Json edits = Json::array();
  long depth = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    const VqmLspText::Tag* tag =
        piece.kind == Piece::KindTag ? &text.GetTags()[piece.index] : nullptr;
    // A closing tag stands one level out, in line with its opening tag. The floor of 0 keeps a
    // surplus closing tag from making the depth negative.
    const long level = tag && tag->closing ? std::max(depth - 1, 0L) : depth;
    // Blanks beside a CDATA section belong to the same character data, so they are left alone.
    if (i > 0 && piece.kind != Piece::KindCData && pieces[i - 1].kind != Piece::KindCData) {
      const std::size_t from = pieces[i - 1].end;
      const std::string gap = t.substr(from, piece.start - from);
      if (gap.find_first_of("\r\n") != std::string::npos &&
          std::all_of(gap.begin(), gap.end(), IsBlank)) {
        std::string indentation;
        for (long l = 0; l < level; ++l) indentation += unit;
        const std::string wanted = Indented(gap, indentation);
        // At level 1 with two spaces, a line break and six spaces become a line break and two. A
        // gap that is already right gives no edit.
        if (wanted != gap) {
          edits.push_back(
              {{"range", VqmLspAnswers::Range(text, from, piece.start)}, {"newText", wanted}});
        }
      }
    }
    // The depth changes only after the piece is placed, so an opening tag keeps its parent's level
    // and its content moves in.
    if (tag && tag->closing) depth = level;
    if (tag && !tag->closing && !tag->selfClosing) ++depth;
  }
  return edits;
}
