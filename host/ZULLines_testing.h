// Lines: a text cut into its lines, for the tests and fuzz targets that read output or input line
// by line. Test-only, never installed.
#ifndef ZUL_LINES_TESTING_H
#define ZUL_LINES_TESTING_H

#include <cstddef>
#include <string>
#include <vector>

// The lines of text without their line feeds; none after a final line feed, none of "".
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

#endif
