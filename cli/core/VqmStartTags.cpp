/*
 * Scans one tag from left to right with a single index and records byte offsets beside the texts
 * cut out. NameEnd sets the limits of names and unquoted values; quoted values run to their
 * matching quote. Malformed input never fails: whatever was gathered before the cut is returned.
 */
#include "VqmStartTags.h"

#include <algorithm>
#include <utility>

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of the name that starts at from.
std::size_t NameEnd(const std::string& text, std::size_t from) {
  while (from < text.size() && !IsBlank(text[from]) && text[from] != '>' && text[from] != '/' &&
         text[from] != '=' && text[from] != '<') {
    ++from;
  }
  return from;
}
}  // namespace

VqmStartTags::Tag VqmStartTags::Cut(const std::string& text, std::size_t start) {
  Tag tag;
  tag.start = start;
  std::size_t i = start + 1;
  if (i < text.size() && text[i] == '/') {
    tag.closing = true;
    ++i;
  }
  tag.nameStart = i;
  tag.nameEnd = i = NameEnd(text, i);
  tag.name = text.substr(tag.nameStart, tag.nameEnd - tag.nameStart);
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    // The index has already passed the blanks, so the end of a tag cut off here lies at the next
    // "<" itself.
    if (i >= text.size() || text[i] == '<') break;
    if (text[i] == '>') {
      tag.end = i + 1;
      return tag;
    }
    // A slash not followed by ">" only separates: "a/b" gives the attributes a and b.
    if (text[i] == '/') {
      if (i + 1 < text.size() && text[i + 1] == '>') {
        tag.selfClosing = true;
        tag.end = i + 2;
        return tag;
      }
      ++i;
      continue;
    }
    Attribute attribute;
    attribute.nameStart = i;
    // A stray "=" would give an empty name and stop the loop from advancing; taking at least one
    // byte guarantees progress.
    attribute.nameEnd = i = std::max(NameEnd(text, i), i + 1);
    attribute.name = text.substr(attribute.nameStart, attribute.nameEnd - attribute.nameStart);
    attribute.valueStart = attribute.valueEnd = attribute.nameEnd;
    // Looks ahead on its own index, so that i stays at the end of the name when no "=" follows.
    std::size_t j = i;
    while (j < text.size() && IsBlank(text[j])) ++j;
    if (j < text.size() && text[j] == '=') {
      ++j;
      while (j < text.size() && IsBlank(text[j])) ++j;
      attribute.hasValue = true;
      if (j < text.size() && (text[j] == '"' || text[j] == '\'')) {
        // Without a closing quote the value takes the rest of the text, later tags included.
        const std::size_t close = text.find(text[j], j + 1);
        attribute.valueStart = j + 1;
        attribute.valueEnd = close == std::string::npos ? text.size() : close;
        i = close == std::string::npos ? text.size() : close + 1;
      } else {
        attribute.valueStart = j;
        attribute.valueEnd = i = NameEnd(text, j);
      }
      attribute.value =
          text.substr(attribute.valueStart, attribute.valueEnd - attribute.valueStart);
    }
    tag.attributes.push_back(std::move(attribute));
  }
  // Cut off: up to the next "<" or the end of the text.
  tag.end = i;
  return tag;
}
