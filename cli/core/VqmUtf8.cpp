/*
 * Counts the bytes not of the form 10xxxxxx: "é" (C3 A9) counts once.
 */
#include "VqmUtf8.h"

#include <algorithm>

std::size_t VqmUtf8::Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}
