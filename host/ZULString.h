// ZULString: the host's narrow text. It carries application-override names, tools command names
// and message-catalog keys. Compared byte by byte.
#ifndef ZUL_STRING_H
#define ZUL_STRING_H

#include <string>

#include "ZULHostExport.h"

class ZUL_HOST_API ZULString {
 public:
  ZULString() = default;
  // Null gives the empty text.
  ZULString(const char* text) : _text(text ? text : "") {}  // NOLINT: implicit by design
  ZULString(const std::string& text) : _text(text) {}       // NOLINT

  bool operator==(const ZULString& other) const { return _text == other._text; }
  bool operator!=(const ZULString& other) const { return _text != other._text; }
  bool operator<(const ZULString& other) const { return _text < other._text; }

  int GetLength() const { return static_cast<int>(_text.size()); }
  bool IsEmpty() const { return _text.empty(); }
  const char* CastToCharPtr() const { return _text.c_str(); }
  const std::string& ToStdString() const { return _text; }

 private:
  std::string _text;
};

#endif
