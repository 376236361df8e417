// ZULUnicodeString: the host's Unicode text, used for every name, value and attribute.
//
// The text is held as UTF-8. Positions and lengths count bytes of that form. Every operation
// works on bytes, so a text never changes with the process locale except the number conversions,
// which read and write the locale's decimal separator as the C library does.
// Not thread-safe for concurrent modification of one object; distinct objects are independent.
#ifndef ZUL_UNICODE_STRING_H
#define ZUL_UNICODE_STRING_H

#include <string>

#include "ZULHostExport.h"

class ZUL_HOST_API ZULUnicodeString {
 public:
  ZULUnicodeString() = default;
  // Builds the text from narrow (UTF-8) text; null gives the empty text.
  ZULUnicodeString(const char* narrow);         // NOLINT: implicit by design, as host texts are
  ZULUnicodeString(const std::string& narrow);  // NOLINT
  ZULUnicodeString(const char* narrow, int length);

  bool operator==(const ZULUnicodeString& other) const { return _text == other._text; }
  bool operator!=(const ZULUnicodeString& other) const { return _text != other._text; }
  // Byte order of the UTF-8 form.
  bool operator<(const ZULUnicodeString& other) const { return _text < other._text; }

  // Host convention: 1 when both texts are equal, 0 when they differ.
  int Compare(const ZULUnicodeString& other) const { return _text == other._text ? 1 : 0; }

  ZULUnicodeString operator+(const ZULUnicodeString& other) const;
  ZULUnicodeString& operator+=(const ZULUnicodeString& other);

  int GetLength() const { return static_cast<int>(_text.size()); }
  bool IsEmpty() const { return _text.empty(); }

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

  // The narrow (UTF-8) form; valid until the text is next modified or destroyed.
  const char* CastToCharPtr() const { return _text.c_str(); }
  const std::string& ToStdString() const { return _text; }

 private:
  std::string _text;
};

#endif
