// Fuzz target: the count of the start tags that a reading stopped by an XML error did not reach,
// which vqm takes from the rest of the definition file.
//
// Input: a first line "LINE COLUMN" (missing or bad numbers read as 0), then the file's text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VqmReadingReport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  const std::string position = input.substr(0, end);
  const std::string text = end == std::string::npos ? std::string() : input.substr(end + 1);
  char* rest = nullptr;
  const long line = std::strtol(position.c_str(), &rest, 10);
  const long column = std::strtol(rest, nullptr, 10);
  const std::size_t count = VqmReadingReport::CountElementsIn(text, line, column);
  // Every counted start tag takes at least two bytes.
  if (count > text.size() / 2) std::abort();
  return 0;
}
