// VqmUtf8: counts the characters of UTF-8 text, as the reader counts its columns (one column per
// character, whatever its number of bytes).
//
// Used where a column is worked out from a text: the text tables' widths (VqmTextTable) and the
// ends of the linter's findings (cli/lint).
#ifndef VQM_UTF8_H
#define VQM_UTF8_H

#include <cstddef>
#include <string_view>

class VqmUtf8 {
 public:
  // The number of characters of text: its bytes that are no continuation bytes.
  static std::size_t Characters(std::string_view text);
};

#endif
