// VqmLspText: the text of one open document as the language server sees it: the one conversion
// between byte offsets, positions of the Language Server Protocol (line and UTF-16 code unit,
// from 0) and the positions that the library's reader and the linter report (line and character,
// from 1, as Expat counts them), which every answer of the server goes through; and the
// tags of the XML text with their names and attributes and where each stands, so that a request
// can tell what the cursor is on. It only cuts the text into tags: what the elements mean is the
// library's (its reader's reports come through VqmLspWorker).
//
// Built once per version of the document (linear in its size); then read-only. A conversion costs
// a binary search and a count of at most kMarkBytes bytes, on lines of any length.
#ifndef VQM_LSP_TEXT_H
#define VQM_LSP_TEXT_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "VqmStartTags.h"

class VqmLspText {
 public:
  struct Position {
    long line = 0;
    long character = 0;
  };

  // A tag and its attributes, with the byte offsets of their texts (VqmStartTags).
  using Attribute = VqmStartTags::Attribute;
  using Tag = VqmStartTags::Tag;

  // A piece of markup: a tag (index in GetTags), a comment, a CDATA section, or another
  // (a processing instruction, a declaration).
  struct Piece {
    enum EKind { KindTag, KindComment, KindCData, KindOther };
    EKind kind = KindTag;
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t index = 0;
  };

  explicit VqmLspText(std::string text);

  const std::string& GetText() const { return _text; }
  // The byte offset of a protocol position, kept inside its line and the text. A line ends at
  // "\n", "\r\n" or a lone "\r", as both the protocol and Expat have it.
  std::size_t Offset(const Position& position) const;
  // The protocol position of a byte offset.
  Position ToPosition(std::size_t offset) const;
  // The byte offset of a reader position (line and character from 1), kept inside its line.
  std::size_t OffsetOfReport(long line, long column) const;

  // Every start, end and empty-element tag in document order; comments, processing instructions,
  // declarations and CDATA sections are passed over.
  const std::vector<Tag>& GetTags() const { return _tags; }
  // Every piece of markup in document order: the tags and what they pass over.
  const std::vector<Piece>& GetPieces() const { return _pieces; }
  // The tag in which offset lies (after its "<", up to its ">"), or null.
  const Tag* TagAt(std::size_t offset) const;
  // The tag that starts at offset, or null.
  const Tag* TagStartingAt(std::size_t offset) const;
  // The index in GetTags of the end tag that closes the start tag at index; the index itself
  // for an empty-element tag or one never closed.
  std::size_t EndOf(std::size_t index) const;

 private:
  // A place on a long line from which to count: its offset (a character's start) and the
  // UTF-16 units and characters from the start of its line to it.
  struct Mark {
    std::size_t offset;
    long units;
    long characters;
  };
  // How far apart the marks of a line stand, so that a position on a line of any length is
  // found by counting at most this many bytes.
  static constexpr std::size_t kMarkBytes = 4096;

  void _MarkLongLines();
  // The last mark of line at or before offset, or the line's start.
  Mark _MarkBefore(std::size_t line, std::size_t offset) const;
  // The offset count characters after the start of line, within the line; a character of four
  // UTF-8 bytes counts twice when utf16 (a surrogate pair).
  std::size_t _Step(std::size_t line, long count, bool utf16) const;
  // The line that holds offset.
  std::size_t _LineOf(std::size_t offset) const;
  void _ScanTags();
  // Pairs each start tag with its end tag.
  void _MatchTags();

  std::string _text;
  // The offset at which each line starts, and at which its text ends (before its line end).
  std::vector<std::size_t> _lines;
  std::vector<std::size_t> _lineEnds;
  // The marks of the lines longer than kMarkBytes, in text order.
  std::vector<Mark> _marks;
  std::vector<Tag> _tags;
  std::vector<Piece> _pieces;
  // For each tag, the index of the tag that closes it (EndOf).
  std::vector<std::size_t> _ends;
};

#endif
