// ZULForEachPiece: the cut of a text into the pieces between its separators, the one rule of the
// host's lists in one text ("Low;Medium;High", a condition's comparisons): the host's
// VisQualityServices::ComputeListFromString makes host texts of the pieces, and the library's
// readers that need no copy read them in place. Stateless.
#ifndef ZUL_FOR_EACH_PIECE_H
#define ZUL_FOR_EACH_PIECE_H

#include <cstddef>
#include <string_view>

// Calls piece(view) for each piece of text between separators, in text order. Empty pieces
// between two separators are kept; an empty text gives no piece, and a separator at the very end
// gives no extra empty piece: "Low;Medium;" gives 2 pieces, "A;;B" 3, "-5-10" 3.
template <class Piece>
void ZULForEachPiece(std::string_view text, char separator, Piece&& piece) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    piece(text.substr(start, end - start));
    start = end + 1;
  }
}

#endif
