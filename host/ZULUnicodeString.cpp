/*
 * Stores, edits and converts the text. The constructors here that take narrow text go through
 * _Assign, which chooses between storage inside the object and a block; copies and moves transfer
 * only the object's own bytes and, for a copy, raise the holder count. Edits build their result
 * apart and then assign it to the object, so a block shared with other texts stays as it was.
 */
#include "ZULUnicodeString.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The match is exact, so "%5d" is not "%d"; a null format matches nothing.
bool FormatIs(const char* format, const char* a, const char* b = nullptr, const char* c = nullptr) {
  if (!format) return false;
  return std::strcmp(format, a) == 0 || (b && std::strcmp(format, b) == 0) ||
         (c && std::strcmp(format, c) == 0);
}

// strtoll/strtod read like sscanf but saturate on overflow instead of leaving it undefined.
template <typename T, typename Read>
int ReadNumber(const char* begin, T* value, Read read) {
  char* end = nullptr;
  T result = read(begin, &end);
  // The reader leaves end at begin when it finds no number, as in "abc" or "-"; value then keeps
  // what the caller put there.
  if (end == begin) return 0;
  *value = result;
  return 1;
}

}  // namespace

ZULUnicodeString::ZULUnicodeString(const char* narrow) {
  // Null is replaced by a real empty string, not only by size 0, because _Assign hands the pointer
  // to memcpy.
  _Assign(narrow ? narrow : "", narrow ? std::strlen(narrow) : 0);
}

ZULUnicodeString::ZULUnicodeString(const std::string& narrow) {
  _Assign(narrow.data(), narrow.size());
}

ZULUnicodeString::ZULUnicodeString(const char* narrow, int length) {
  // Takes exactly length bytes, NUL bytes included, so narrow must have that many.
  _Assign(narrow ? narrow : "", narrow && length > 0 ? static_cast<std::size_t>(length) : 0);
}

ZULUnicodeString::ZULUnicodeString(const ZULUnicodeString& other) noexcept {
  // Relaxed order is enough: other holds the block already, so it cannot be freed during the
  // increment.
  if (other._IsShared()) other._Block()->holders.fetch_add(1, std::memory_order_relaxed);
  std::memcpy(_bytes, other._bytes, sizeof _bytes);
}

ZULUnicodeString::ZULUnicodeString(ZULUnicodeString&& other) noexcept {
  std::memcpy(_bytes, other._bytes, sizeof _bytes);
  // The holder passes to this object with the count unchanged; emptying other keeps its destructor
  // from releasing the block again.
  other._SetInline(0);
}

ZULUnicodeString& ZULUnicodeString::operator=(const ZULUnicodeString& other) noexcept {
  if (this == &other) return *this;
  // Counted before the old block is dropped: a block that both texts share goes from 2 to 3 and
  // back to 2.
  if (other._IsShared()) other._Block()->holders.fetch_add(1, std::memory_order_relaxed);
  _Drop();
  std::memcpy(_bytes, other._bytes, sizeof _bytes);
  return *this;
}

ZULUnicodeString& ZULUnicodeString::operator=(ZULUnicodeString&& other) noexcept {
  // A self-move would otherwise drop the text and leave the object empty.
  if (this == &other) return *this;
  _Drop();
  std::memcpy(_bytes, other._bytes, sizeof _bytes);
  other._SetInline(0);
  return *this;
}

// Does not release earlier contents, so the object must not hold a block yet, as in a constructor.
// 23 bytes still fit inside; 24 need a block.
void ZULUnicodeString::_Assign(const char* text, std::size_t size) {
  if (size <= kInline) {
    _SetInline(size);
    std::memcpy(_bytes, text, size);
    return;
  }
  // One allocation holds the header, the text and its NUL byte; _Data relies on the text starting
  // at block + 1.
  void* memory = ::operator new(sizeof(Block) + size + 1);
  Block* block = new (memory) Block{{1}, size};
  char* bytes = reinterpret_cast<char*>(block + 1);
  std::memcpy(bytes, text, size);
  bytes[size] = '\0';
  std::memcpy(_bytes, &block, sizeof block);
  _bytes[kInline] = static_cast<char>(kShared);
}

void ZULUnicodeString::_Drop() noexcept {
  if (!_IsShared()) return;
  Block* block = _Block();
  // fetch_sub answers the count before the decrement, so 1 means the last holder. The
  // acquire-release order makes the other holders' use of the block end before it is freed.
  if (block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  block->~Block();
  ::operator delete(block);
}

ZULUnicodeString ZULUnicodeString::operator+(const ZULUnicodeString& other) const {
  std::string joined;
  joined.reserve(_Size() + other._Size());
  joined.append(View()).append(other.View());
  return ZULUnicodeString(joined);
}

ZULUnicodeString& ZULUnicodeString::operator+=(const ZULUnicodeString& other) {
  *this = *this + other;
  return *this;
}

int ZULUnicodeString::Search(const ZULUnicodeString& sub, int start) const {
  // start may equal the length, so that an empty sub is found at the end.
  if (start < 0 || static_cast<size_t>(start) > _Size()) return -1;
  size_t pos = View().find(sub.View(), static_cast<size_t>(start));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

bool ZULUnicodeString::StartsWith(const ZULUnicodeString& prefix) const {
  // compare clips the range to the text, so a prefix longer than the text simply differs.
  return View().compare(0, prefix._Size(), prefix.View()) == 0;
}

ZULUnicodeString ZULUnicodeString::SubString(int start, int length) const {
  if (start < 0 || static_cast<size_t>(start) >= _Size() || length == 0) return {};
  size_t count = length < 0 ? std::string::npos : static_cast<size_t>(length);
  return ZULUnicodeString(View().substr(static_cast<size_t>(start), count));
}

void ZULUnicodeString::Remove(int start, int length) {
  if (start < 0 || length <= 0 || static_cast<size_t>(start) >= _Size()) return;
  std::string text = ToStdString();
  text.erase(static_cast<size_t>(start), static_cast<size_t>(length));
  *this = ZULUnicodeString(text);
}

bool ZULUnicodeString::RemoveFirst(const ZULUnicodeString& sub) {
  int pos = Search(sub);
  // An empty sub is found at 0, but there is nothing to remove.
  if (pos < 0 || sub.IsEmpty()) return false;
  Remove(pos, sub.GetLength());
  return true;
}

int ZULUnicodeString::ReplaceAll(const ZULUnicodeString& from, const ZULUnicodeString& to) {
  // Both views point into the operands' own storage, so this text must not change before the
  // result is complete. This also lets from or to be this same text.
  const std::string_view text = View();
  const std::string_view pattern = from.View();
  if (pattern.empty()) return 0;
  size_t hit = text.find(pattern);
  if (hit == std::string_view::npos) return 0;
  std::string result;
  result.reserve(text.size());
  int count = 0;
  size_t pos = 0;
  for (; hit != std::string_view::npos; hit = text.find(pattern, pos)) {
    result.append(text, pos, hit - pos);
    result.append(to.View());
    ++count;
    // Resumes after the match: in "aaa", replacing "aa" by "b" matches at 0, resumes at 2, finds
    // no more and gives "ba".
    pos = hit + pattern.size();
  }
  result.append(text, pos, std::string_view::npos);
  *this = ZULUnicodeString(result);
  return count;
}

void ZULUnicodeString::ToLower() {
  std::string text = ToStdString();
  bool changed = false;
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
      changed = true;
    }
  }
  // Without a change the storage is kept, so a shared block stays shared.
  if (changed) *this = ZULUnicodeString(text);
}

void ZULUnicodeString::Strip() {
  std::string result;
  result.reserve(_Size());
  for (char c : View()) {
    if (!IsBlank(c)) result += c;
  }
  if (result.size() != _Size()) *this = ZULUnicodeString(result);
}

int ZULUnicodeString::ConvertToNum(int* value, const char* format) const {
  if (!value || !FormatIs(format, "%d")) return 0;
  return ReadNumber(_Data(), value, [](const char* s, char** end) {
    // The wider type leaves room to clamp: 99999999999 fits in it and becomes INT_MAX, while a
    // number too long even for it is saturated by strtoll first.
    long long n = std::strtoll(s, end, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
  });
}

int ZULUnicodeString::ConvertToNum(unsigned int* value, const char* format) const {
  if (!value || !FormatIs(format, "%u")) return 0;
  return ReadNumber(_Data(), value, [](const char* s, char** end) {
    // Read as signed, so that a negative number is clamped to 0 instead of wrapping around.
    long long n = std::strtoll(s, end, 10);
    if (n < 0) return 0u;
    if (n > static_cast<long long>(UINT_MAX)) return UINT_MAX;
    return static_cast<unsigned int>(n);
  });
}

int ZULUnicodeString::ConvertToNum(double* value, const char* format) const {
  if (!value || !FormatIs(format, "%le", "%lg", "%lf")) return 0;
  return ReadNumber(_Data(), value, [](const char* s, char** end) { return std::strtod(s, end); });
}

int ZULUnicodeString::ConvertToNum(float* value, const char* format) const {
  if (!value || !FormatIs(format, "%g", "%e", "%f")) return 0;
  return ReadNumber(_Data(), value, [](const char* s, char** end) { return std::strtof(s, end); });
}

void ZULUnicodeString::BuildFromNum(int value, const char* format) {
  *this = ZULUnicodeString();
  if (!FormatIs(format, "%d")) return;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  *this = ZULUnicodeString(buffer);
}

void ZULUnicodeString::BuildFromNum(unsigned int value, const char* format) {
  *this = ZULUnicodeString();
  if (!FormatIs(format, "%u")) return;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%u", value);
  *this = ZULUnicodeString(buffer);
}

void ZULUnicodeString::BuildFromNum(double value, const char* format) {
  *this = ZULUnicodeString();
  // Points to the literal from the list, so snprintf gets a format known to take one double.
  const char* checked = nullptr;
  for (const char* allowed : {"%g", "%e", "%f", "%le", "%lg", "%lf"}) {
    if (FormatIs(format, allowed)) checked = allowed;
  }
  if (!checked) return;
  // "%f" of a huge double needs about 310 digits.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, checked, value);
  *this = ZULUnicodeString(buffer);
}
