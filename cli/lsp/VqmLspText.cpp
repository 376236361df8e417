/*
 * Indexes a text once, when the object is built, so that later lookups between byte offsets, line
 * positions and tags use binary search instead of rescanning. The constructor splits the text into
 * lines, then sets marks in long lines, scans for tags and pairs them, and each step reads what
 * earlier ones stored. Offsets are bytes into the UTF-8 text, while positions count UTF-16 units
 * and reports count characters. The line, mark and tag lists are built in ascending offset order,
 * which the searches depend on.
 */
#include "VqmLspText.h"

#include <algorithm>
#include <cstring>

namespace {
// How many open tags an end tag is compared with, so that a text of unmatched tags costs no
// more than one pass.
const std::ptrdiff_t kMatchDepth = 64;

// The number of UTF-16 code units of the UTF-8 character that starts with byte lead.
long Utf16Units(unsigned char lead) { return lead >= 0xF0 ? 2 : 1; }
// Bytes after the first of a UTF-8 character have the form 10xxxxxx, so skipping them counts a
// character once, at its lead byte.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

VqmLspText::VqmLspText(std::string text) : _text(std::move(text)) {
  const char* const data = _text.data();
  const std::size_t size = _text.size();
  // The next line feed and the next carriage return from at, each found by memchr.
  const auto next = [data, size](std::size_t at, char c) {
    const void* found = at < size ? std::memchr(data + at, c, size - at) : nullptr;
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
  };
  _lines.push_back(0);
  // Both searches return size when nothing is left, which ends the loop. A text that ends in a
  // line break still gets a last, empty line starting at size.
  for (std::size_t feed = next(0, '\n'), ret = next(0, '\r'); std::min(feed, ret) < size;) {
    const std::size_t end = std::min(feed, ret);
    _lineEnds.push_back(end);
    // A carriage return directly followed by a line feed is one break: in "a\r\nb" ret is 1 and
    // feed is 2, so the next line starts at 3.
    const std::size_t start = end + (ret == end && feed == end + 1 ? 2 : 1);
    _lines.push_back(start);
    // A result still ahead of start is kept, so a text with only one kind of break isn't searched
    // to its end again for every line.
    if (feed < start) feed = next(start, '\n');
    if (ret < start) ret = next(start, '\r');
  }
  _lineEnds.push_back(size);
  _MarkLongLines();
  _ScanTags();
  _MatchTags();
}

void VqmLspText::_MarkLongLines() {
  for (std::size_t line = 0; line < _lines.size(); ++line) {
    // A line no longer than the marks stand apart has none.
    if (_lineEnds[line] - _lines[line] <= kMarkBytes) continue;
    Mark mark = {_lines[line], 0, 0};
    for (std::size_t i = _lines[line]; i < _lineEnds[line]; ++i) {
      const auto byte = static_cast<unsigned char>(_text[i]);
      if (IsContinuation(byte)) continue;
      // The mark is stored before this character is counted, so its totals cover exactly the
      // characters between the line's start and its offset.
      if (i >= mark.offset + kMarkBytes) {
        mark.offset = i;
        _marks.push_back(mark);
      }
      mark.units += Utf16Units(byte);
      ++mark.characters;
    }
  }
}

VqmLspText::Mark VqmLspText::_MarkBefore(std::size_t line, std::size_t offset) const {
  const auto after =
      std::upper_bound(_marks.begin(), _marks.end(), offset,
                       [](std::size_t o, const Mark& mark) { return o < mark.offset; });
  // The nearest mark may belong to an earlier line, whose counts would be wrong here; counting
  // then begins at this line's start.
  if (after == _marks.begin() || (after - 1)->offset < _lines[line]) return {_lines[line], 0, 0};
  return *(after - 1);
}

// Walks count units or characters into the line. A count of zero or less gives the line's start,
// one too large gives its end, before the line break.
std::size_t VqmLspText::_Step(std::size_t line, long count, bool utf16) const {
  // The last mark of the line whose count is not above count, else the line's start.
  const auto first =
      std::lower_bound(_marks.begin(), _marks.end(), _lines[line],
                       [](const Mark& mark, std::size_t o) { return mark.offset < o; });
  const auto last =
      std::lower_bound(first, _marks.end(), _lineEnds[line],
                       [](const Mark& mark, std::size_t o) { return mark.offset < o; });
  const auto after = std::upper_bound(first, last, count, [utf16](long c, const Mark& mark) {
    return c < (utf16 ? mark.units : mark.characters);
  });
  const Mark from = after == first ? Mark{_lines[line], 0, 0} : *(after - 1);
  std::size_t offset = from.offset;
  const std::size_t end = _lineEnds[line];
  for (long units = utf16 ? from.units : from.characters; offset < end && units < count;) {
    // A four-byte character adds two UTF-16 units at once, so a count that falls between them
    // yields the offset after the whole character.
    units += utf16 ? Utf16Units(static_cast<unsigned char>(_text[offset])) : 1;
    ++offset;
    while (offset < end && IsContinuation(static_cast<unsigned char>(_text[offset]))) ++offset;
  }
  return offset;
}

std::size_t VqmLspText::_LineOf(std::size_t offset) const {
  // The first line starts at 0, so the search never returns begin() and the subtraction can't
  // wrap.
  const auto next = std::upper_bound(_lines.begin(), _lines.end(), offset);
  return static_cast<std::size_t>(next - _lines.begin()) - 1;
}

std::size_t VqmLspText::Offset(const Position& position) const {
  if (position.line < 0) return 0;
  if (static_cast<std::size_t>(position.line) >= _lines.size()) return _text.size();
  return _Step(static_cast<std::size_t>(position.line), position.character, true);
}

VqmLspText::Position VqmLspText::ToPosition(std::size_t offset) const {
  offset = std::min(offset, _text.size());
  const std::size_t line = _LineOf(offset);
  const Mark from = _MarkBefore(line, offset);
  long units = from.units;
  for (std::size_t i = from.offset; i < offset; ++i) {
    const auto byte = static_cast<unsigned char>(_text[i]);
    if (!IsContinuation(byte)) units += Utf16Units(byte);
  }
  return {static_cast<long>(line), units};
}

// Line and column count from 1. A line past the last is held to the last line, where Offset would
// return the end of the text.
std::size_t VqmLspText::OffsetOfReport(long line, long column) const {
  if (line < 1) return 0;
  const auto index = std::min(static_cast<std::size_t>(line - 1), _lines.size() - 1);
  return _Step(index, column - 1, false);
}

const VqmLspText::Tag* VqmLspText::TagAt(std::size_t offset) const {
  // Finds the last tag that starts strictly before offset, so a position right in front of the '<'
  // isn't inside the tag.
  auto after = std::upper_bound(_tags.begin(), _tags.end(), offset,
                                [](std::size_t o, const Tag& tag) { return o <= tag.start; });
  if (after == _tags.begin()) return nullptr;
  const Tag& tag = *(after - 1);
  // The offset at a tag's end is outside it, except at the end of the text, where a tag reaching
  // that far still counts.
  return offset > tag.start && (offset < tag.end || tag.end == _text.size()) ? &tag : nullptr;
}

const VqmLspText::Tag* VqmLspText::TagStartingAt(std::size_t offset) const {
  auto found = std::lower_bound(_tags.begin(), _tags.end(), offset,
                                [](const Tag& tag, std::size_t o) { return tag.start < o; });
  return found != _tags.end() && found->start == offset ? &*found : nullptr;
}

// A tag without a matching end tag gives its own index back, as does an index out of range.
std::size_t VqmLspText::EndOf(std::size_t index) const {
  return index < _ends.size() ? _ends[index] : index;
}

void VqmLspText::_ScanTags() {
  static const struct {
    const char* open;
    const char* close;
    Piece::EKind kind;
  } kPassedOver[] = {{"<!--", "-->", Piece::KindComment},
                     {"<![CDATA[", "]]>", Piece::KindCData},
                     {"<?", "?>", Piece::KindOther},
                     {"<!", ">", Piece::KindOther}};
  std::size_t at = _text.find('<');
  while (at != std::string::npos) {
    std::size_t next = std::string::npos;
    const bool passedOver = at + 1 < _text.size() && (_text[at + 1] == '!' || _text[at + 1] == '?');
    for (const auto& kind : kPassedOver) {
      if (!passedOver) break;
      if (_text.compare(at, std::strlen(kind.open), kind.open) != 0) continue;
      const std::size_t close = _text.find(kind.close, at + std::strlen(kind.open));
      // An unclosed construct runs to the end of the text, so no tags are found inside it.
      next = close == std::string::npos ? _text.size() : close + std::strlen(kind.close);
      _pieces.push_back({kind.kind, at, next, 0});
      break;
    }
    if (next == std::string::npos) {
      _tags.push_back(VqmStartTags::Cut(_text, at));
      next = _tags.back().end;
      _pieces.push_back({Piece::KindTag, at, next, _tags.size() - 1});
    }
    at = _text.find('<', next);
  }
}

void VqmLspText::_MatchTags() {
  _ends.resize(_tags.size());
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < _tags.size(); ++i) {
    _ends[i] = i;
    const Tag& tag = _tags[i];
    if (tag.selfClosing) continue;
    if (!tag.closing) {
      open.push_back(i);
      continue;
    }
    // An end tag closes the innermost open tag of its name and whatever is open inside it;
    // one that matches none of the innermost ones closes nothing.
    const auto innermost = open.rbegin() + std::min<std::ptrdiff_t>(kMatchDepth, open.size());
    auto match = std::find_if(open.rbegin(), innermost,
                              [&](std::size_t o) { return _tags[o].name == tag.name; });
    if (match == innermost) continue;
    _ends[*match] = i;
    // Removes the match and everything opened after it. For <a><b></a>, a's end becomes index 2,
    // while b is dropped and keeps its own index 1.
    open.erase(std::next(match).base(), open.end());
  }
}
