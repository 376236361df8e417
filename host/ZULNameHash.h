// ZULNameHash: the hash of a name (a text's bytes) by which the host's indexes place their entries
// (ZULNameIndex, ZULPositionIndex). Read eight bytes at a time (the last eight again, overlapping,
// for a longer name), cheaper for short names than the standard one and as well spread in its low
// bits. Stateless.
#ifndef ZUL_NAME_HASH_H
#define ZUL_NAME_HASH_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

inline std::size_t ZULNameHash(std::string_view name) {
  const auto wordAt = [](const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  };
  const char* bytes = name.data();
  const std::size_t size = name.size();
  std::uint64_t hash = size * 0x9E3779B97F4A7C15ull;
  const auto mix = [&hash](std::uint64_t word) {
    hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 31;
  };
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 < size; at += 8) mix(wordAt(bytes + at));
    mix(wordAt(bytes + size - 8));
  } else {
    std::uint64_t word = 0;
    for (std::size_t at = 0; at < size; ++at) {
      word |= std::uint64_t(static_cast<unsigned char>(bytes[at])) << (8 * at);
    }
    mix(word);
  }
  hash = (hash ^ (hash >> 29)) * 0x94D049BB133111EBull;
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

#endif
