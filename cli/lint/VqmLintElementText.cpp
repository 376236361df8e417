/*
 * Finds the first text that is not blank in each judged element and turns it into a placed
 * verdict. Open, Close and Take share one stack with an entry for each open element, so they must
 * be called in document order. Take looks at the top entry alone, so a child's text leaves its
 * parent unmarked.
 */
#include "VqmLintElementText.h"

#include "VqmUtf8.h"

namespace {
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// line, cut after a few dozen characters.
std::string Excerpt(const std::string& line) {
  constexpr std::size_t kLongest = 40;
  if (VqmUtf8::Characters(line) <= kLongest) return line;
  std::size_t end = 0;
  for (std::size_t characters = 0; end < line.size() && characters < kLongest; ++characters) {
    // Steps over one byte and then its UTF-8 continuation bytes (10xxxxxx), so the cut falls
    // between characters.
    ++end;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
  }
  return line.substr(0, end) + "...";
}
}  // namespace

void VqmLintElementText::Open(bool judged) { _open.push_back({judged, false}); }

void VqmLintElementText::Close() {
  if (!_open.empty()) _open.pop_back();
}

std::optional<VqmLintElementText::Verdict> VqmLintElementText::Take(
    const std::string& text, long line, long column, bool cdata,
    const std::function<std::string()>& label) {
  if (_open.empty() || !_open.back().judged || _open.back().found) return std::nullopt;
  std::size_t start = 0;
  for (; start < text.size() && Blank(text[start]); ++start) {
    if (text[start] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  if (start == text.size()) return std::nullopt;
  // Set only after the blank check, so a blank piece leaves the element open to a later one.
  _open.back().found = true;
  const std::string rest = text.substr(start);
  std::string first = rest.substr(0, rest.find('\n'));
  while (!first.empty() && Blank(first.back())) first.pop_back();
  const std::string excerpt = Excerpt(first);
  Verdict verdict;
  verdict.line = line;
  verdict.column = column;
  verdict.endColumn = column + static_cast<long>(VqmUtf8::Characters(first));
  verdict.message = label() + ": the " + (cdata ? "CDATA section's " : "") + "text \"" + excerpt +
                    "\" inside it is not read: the reader reads only start tags and their "
                    "attributes";
  return verdict;
}
