// ZULUnicodeString: the host's Unicode text, used for every name, value and attribute.
//
// The text is held as UTF-8. Positions and lengths count bytes of that form. Every operation
// works on bytes, so a text never changes with the process locale except the number conversions,
// which read and write the locale's decimal separator as the C library does.
//
// Representation: a text of up to 23 bytes is held inside the object; a longer one in a block of
// its own that copies share, with an atomic count of its holders, and that is never written once
// made (an operation that changes a text makes it a new block). Copying a text thus never
// allocates, and names, which the quality tables repeat in many places, are held once. The
// length is always known; the narrow form always ends with a NUL byte.
// Not thread-safe for concurrent modification of one object; distinct objects are independent,
// also when they share their block.
#ifndef ZUL_UNICODE_STRING_H
#define ZUL_UNICODE_STRING_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "ZULHostExport.h"

class ZUL_HOST_API ZULUnicodeString {
 public:
  ZULUnicodeString() noexcept { _SetInline(0); }
  // Builds the text from narrow (UTF-8) text; null gives the empty text.
  ZULUnicodeString(const char* narrow);         // NOLINT: implicit by design, as host texts are
  ZULUnicodeString(const std::string& narrow);  // NOLINT
  ZULUnicodeString(const char* narrow, int length);
  explicit ZULUnicodeString(std::string_view narrow) { _Assign(narrow.data(), narrow.size()); }
  ZULUnicodeString(const ZULUnicodeString& other) noexcept;
  ZULUnicodeString(ZULUnicodeString&& other) noexcept;
  ZULUnicodeString& operator=(const ZULUnicodeString& other) noexcept;
  ZULUnicodeString& operator=(ZULUnicodeString&& other) noexcept;
  ~ZULUnicodeString() { _Drop(); }

  bool operator==(const ZULUnicodeString& other) const {
    // Texts held inside are padded with NUL bytes: their whole bytes compare.
    if (!_IsShared() && !other._IsShared())
      return std::memcmp(_bytes, other._bytes, sizeof _bytes) == 0;
    return _IsSameBlock(other) || View() == other.View();
  }
  bool operator!=(const ZULUnicodeString& other) const { return !(*this == other); }
  // Byte order of the UTF-8 form.
  bool operator<(const ZULUnicodeString& other) const {
    if (!_IsShared() && !other._IsShared()) return _InlineLess(other);
    return View() < other.View();
  }

  // Host convention: 1 when both texts are equal, 0 when they differ.
  int Compare(const ZULUnicodeString& other) const { return *this == other ? 1 : 0; }

  ZULUnicodeString operator+(const ZULUnicodeString& other) const;
  ZULUnicodeString& operator+=(const ZULUnicodeString& other);

  int GetLength() const { return static_cast<int>(_Size()); }
  bool IsEmpty() const { return _Size() == 0; }

  // The position of the first occurrence of sub at or after start, or -1 when there is none.
  int Search(const ZULUnicodeString& sub, int start = 0) const;
  bool Contains(const ZULUnicodeString& sub) const { return Search(sub) >= 0; }
  bool StartsWith(const ZULUnicodeString& prefix) const;

  // The part that starts at start and is at most length long (to the end when length < 0).
  // Positions outside the text give the empty text.
  ZULUnicodeString SubString(int start, int length = -1) const;
  // Removes the part that starts at start and is length long; nothing when out of range.
  void Remove(int start, int length);
  // Removes the first occurrence of sub; false when there is none.
  bool RemoveFirst(const ZULUnicodeString& sub);
  // Replaces every occurrence of from by to, scanning left to right; answers the count.
  int ReplaceAll(const ZULUnicodeString& from, const ZULUnicodeString& to);

  // Lower-cases the ASCII letters, whatever the process locale; other bytes are kept.
  void ToLower();
  // Removes every blank (space, tab, line feed, carriage return, vertical tab, form feed), at the
  // ends and inside the text.
  void Strip();

  // Reads a number with one of the formats "%d" (int), "%u" (unsigned), "%le", "%lg" or "%lf"
  // (double) and "%g", "%e" or "%f" (float). Leading blanks are skipped and the number may be
  // followed by anything, as sscanf reads it; the decimal separator is the process locale's.
  // Answers 1 when a number was read and written into value, 0 when nothing converted (value
  // untouched) or when the format does not fit the type. Integers out of range are clamped to the
  // type's bounds (a negative number read as unsigned gives 0).
  int ConvertToNum(int* value, const char* format = "%d") const;
  int ConvertToNum(unsigned int* value, const char* format = "%u") const;
  int ConvertToNum(double* value, const char* format = "%le") const;
  int ConvertToNum(float* value, const char* format = "%g") const;

  // Replaces the text with the number written with "%d", "%u", or one of "%g", "%e", "%le",
  // "%lg", "%f" for a real; another format leaves the text empty.
  void BuildFromNum(int value, const char* format = "%d");
  void BuildFromNum(unsigned int value, const char* format = "%u");
  void BuildFromNum(double value, const char* format = "%g");

  // The narrow (UTF-8) form, ended by a NUL byte; valid until the text is next modified or
  // destroyed.
  const char* CastToCharPtr() const { return _Data(); }
  // The narrow form without a copy, with the same lifetime.
  std::string_view View() const { return std::string_view(_Data(), _Size()); }
  // A copy of the narrow form.
  std::string ToStdString() const { return std::string(_Data(), _Size()); }

 private:
  // A text longer than kInline: its holders and its length, followed by its bytes and a NUL byte.
  struct Block {
    std::atomic<unsigned int> holders;
    std::size_t size;
  };
  static constexpr std::size_t kInline = 23;
  // The last byte of _bytes: kInline minus the length for a text held inside (so the NUL byte
  // after a text of kInline bytes), kShared for a text in a block, whose address starts _bytes.
  static constexpr unsigned char kShared = 0xFF;

  bool _IsShared() const { return static_cast<unsigned char>(_bytes[kInline]) == kShared; }
  Block* _Block() const {
    Block* block;
    std::memcpy(&block, _bytes, sizeof block);
    return block;
  }
  bool _IsSameBlock(const ZULUnicodeString& other) const {
    return _IsShared() && other._IsShared() && _Block() == other._Block();
  }
  const char* _Data() const {
    return _IsShared() ? reinterpret_cast<const char*>(_Block() + 1) : _bytes;
  }
  std::size_t _Size() const {
    return _IsShared() ? _Block()->size : kInline - static_cast<unsigned char>(_bytes[kInline]);
  }
  // The byte order of two texts held inside, read eight bytes at a time: the NUL bytes that pad a
  // text order before any byte of a longer one, so the padded forms order as the texts do, and
  // equal padded forms order by length.
  bool _InlineLess(const ZULUnicodeString& other) const {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    for (std::size_t at = 0; at < kInline + 1; at += 8) {
      // The last word ends with the length byte, which the lengths compare apart.
      const std::uint64_t mask = at + 8 > kInline ? ~std::uint64_t(0xFF) : ~std::uint64_t(0);
      const std::uint64_t mine = _Word(_bytes + at) & mask;
      const std::uint64_t theirs = _Word(other._bytes + at) & mask;
      if (mine != theirs) return mine < theirs;
    }
    return _Size() < other._Size();
#else
    return View() < other.View();
#endif
  }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // The eight bytes at bytes as a number whose first byte is the most significant.
  static std::uint64_t _Word(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return __builtin_bswap64(word);
  }
#endif
  // Makes the object hold size bytes inside, written afterwards, padded with NUL bytes.
  void _SetInline(std::size_t size) {
    std::memset(_bytes, 0, kInline);
    _bytes[kInline] = static_cast<char>(kInline - size);
  }
  // Makes the text the size bytes at text (which must not be this text's own bytes).
  void _Assign(const char* text, std::size_t size);
  // Lets go of the block, if any; the object must be set again afterwards.
  void _Drop() noexcept;

  alignas(void*) char _bytes[kInline + 1];
};

// Hashes a text by its bytes, so that texts serve as keys of unordered containers.
template <>
struct std::hash<ZULUnicodeString> {
  std::size_t operator()(const ZULUnicodeString& text) const noexcept {
    return std::hash<std::string_view>()(text.View());
  }
};

#endif
