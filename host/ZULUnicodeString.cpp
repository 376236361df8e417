#include "ZULUnicodeString.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool FormatIs(const char* format, const char* a, const char* b = nullptr, const char* c = nullptr) {
  if (!format) return false;
  return std::strcmp(format, a) == 0 || (b && std::strcmp(format, b) == 0) ||
         (c && std::strcmp(format, c) == 0);
}

// strtoll/strtod read like sscanf but saturate on overflow instead of leaving it undefined.
template <typename T, typename Read>
int ReadNumber(const std::string& text, T* value, Read read) {
  const char* begin = text.c_str();
  char* end = nullptr;
  T result = read(begin, &end);
  if (end == begin) return 0;
  *value = result;
  return 1;
}

}  // namespace

ZULUnicodeString::ZULUnicodeString(const char* narrow) : _text(narrow ? narrow : "") {}

ZULUnicodeString::ZULUnicodeString(const std::string& narrow) : _text(narrow) {}

ZULUnicodeString::ZULUnicodeString(const char* narrow, int length)
    : _text(narrow && length > 0 ? std::string(narrow, static_cast<size_t>(length))
                                 : std::string()) {}

ZULUnicodeString ZULUnicodeString::operator+(const ZULUnicodeString& other) const {
  return ZULUnicodeString(_text + other._text);
}

ZULUnicodeString& ZULUnicodeString::operator+=(const ZULUnicodeString& other) {
  _text += other._text;
  return *this;
}

int ZULUnicodeString::Search(const ZULUnicodeString& sub, int start) const {
  if (start < 0 || static_cast<size_t>(start) > _text.size()) return -1;
  size_t pos = _text.find(sub._text, static_cast<size_t>(start));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

bool ZULUnicodeString::StartsWith(const ZULUnicodeString& prefix) const {
  return _text.compare(0, prefix._text.size(), prefix._text) == 0;
}

ZULUnicodeString ZULUnicodeString::SubString(int start, int length) const {
  if (start < 0 || static_cast<size_t>(start) >= _text.size() || length == 0) return {};
  size_t count = length < 0 ? std::string::npos : static_cast<size_t>(length);
  return ZULUnicodeString(_text.substr(static_cast<size_t>(start), count));
}

void ZULUnicodeString::Remove(int start, int length) {
  if (start < 0 || length <= 0 || static_cast<size_t>(start) >= _text.size()) return;
  _text.erase(static_cast<size_t>(start), static_cast<size_t>(length));
}

bool ZULUnicodeString::RemoveFirst(const ZULUnicodeString& sub) {
  int pos = Search(sub);
  if (pos < 0 || sub.IsEmpty()) return false;
  Remove(pos, sub.GetLength());
  return true;
}

int ZULUnicodeString::ReplaceAll(const ZULUnicodeString& from, const ZULUnicodeString& to) {
  if (from._text.empty()) return 0;
  std::string result;
  result.reserve(_text.size());
  int count = 0;
  size_t pos = 0;
  for (size_t hit; (hit = _text.find(from._text, pos)) != std::string::npos;
       pos = hit + from._text.size()) {
    result.append(_text, pos, hit - pos);
    result += to._text;
    ++count;
  }
  if (count == 0) return 0;
  result.append(_text, pos, std::string::npos);
  _text.swap(result);
  return count;
}

void ZULUnicodeString::ToLower() {
  for (char& c : _text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

void ZULUnicodeString::Strip() {
  std::string result;
  result.reserve(_text.size());
  for (char c : _text) {
    if (!IsBlank(c)) result += c;
  }
  _text.swap(result);
}

int ZULUnicodeString::ConvertToNum(int* value, const char* format) const {
  if (!value || !FormatIs(format, "%d")) return 0;
  return ReadNumber(_text, value, [](const char* s, char** end) {
    long long n = std::strtoll(s, end, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
  });
}

int ZULUnicodeString::ConvertToNum(unsigned int* value, const char* format) const {
  if (!value || !FormatIs(format, "%u")) return 0;
  return ReadNumber(_text, value, [](const char* s, char** end) {
    // Read as signed, so that a negative number is clamped to 0 instead of wrapping around.
    long long n = std::strtoll(s, end, 10);
    if (n < 0) return 0u;
    if (n > static_cast<long long>(UINT_MAX)) return UINT_MAX;
    return static_cast<unsigned int>(n);
  });
}

int ZULUnicodeString::ConvertToNum(double* value, const char* format) const {
  if (!value || !FormatIs(format, "%le", "%lg", "%lf")) return 0;
  return ReadNumber(_text, value, [](const char* s, char** end) { return std::strtod(s, end); });
}

int ZULUnicodeString::ConvertToNum(float* value, const char* format) const {
  if (!value || !FormatIs(format, "%g", "%e", "%f")) return 0;
  return ReadNumber(_text, value, [](const char* s, char** end) { return std::strtof(s, end); });
}

void ZULUnicodeString::BuildFromNum(int value, const char* format) {
  _text.clear();
  if (!FormatIs(format, "%d")) return;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  _text = buffer;
}

void ZULUnicodeString::BuildFromNum(unsigned int value, const char* format) {
  _text.clear();
  if (!FormatIs(format, "%u")) return;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%u", value);
  _text = buffer;
}

void ZULUnicodeString::BuildFromNum(double value, const char* format) {
  _text.clear();
  const char* checked = nullptr;
  for (const char* allowed : {"%g", "%e", "%f", "%le", "%lg", "%lf"}) {
    if (FormatIs(format, allowed)) checked = allowed;
  }
  if (!checked) return;
  // "%f" of a huge double needs about 310 digits.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, checked, value);
  _text = buffer;
}
