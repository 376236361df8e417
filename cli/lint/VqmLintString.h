// VqmLintString: an unchangeable text that findings share (VqmLintFinding): their file name,
// rule and severity, hint, suggestion, the file of a note, the situations that make them. Equal
// texts are stored once in the process, however they were made, so a lint of a million
// findings keeps its file name and each rule name once; a text is let go with its last holder.
//
// Made from a std::string or a literal, read as a const std::string&. Safe on several threads
// (making a text looks it up under a lock; copies count their holders atomically).
#ifndef VQM_LINT_STRING_H
#define VQM_LINT_STRING_H

#include <atomic>
#include <cstddef>
#include <ostream>
#include <string>

class VqmLintString {
 public:
  VqmLintString() = default;
  VqmLintString(std::string text);
  VqmLintString(const char* text) : VqmLintString(std::string(text)) {}
  VqmLintString(const VqmLintString& other) noexcept;
  VqmLintString(VqmLintString&& other) noexcept : _held(other._held) { other._held = nullptr; }
  VqmLintString& operator=(VqmLintString other) noexcept;
  ~VqmLintString();

  const std::string& str() const;
  operator const std::string&() const { return str(); }
  bool empty() const { return _held == nullptr; }
  std::size_t size() const { return str().size(); }
  const char* c_str() const { return str().c_str(); }
  void clear() { *this = VqmLintString(); }

  friend bool operator==(const VqmLintString& a, const VqmLintString& b) {
    return a._held == b._held || a.str() == b.str();
  }
  friend bool operator==(const VqmLintString& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const std::string& a, const VqmLintString& b) { return a == b.str(); }
  friend bool operator==(const VqmLintString& a, const char* b) { return a.str() == b; }
  friend bool operator==(const char* a, const VqmLintString& b) { return b.str() == a; }
  template <typename T>
  friend bool operator!=(const VqmLintString& a, const T& b) {
    return !(a == b);
  }
  friend bool operator<(const VqmLintString& a, const VqmLintString& b) {
    return a.str() < b.str();
  }
  friend std::string operator+(const std::string& a, const VqmLintString& b) { return a + b.str(); }
  friend std::string operator+(const VqmLintString& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const char* a, const VqmLintString& b) { return a + b.str(); }
  friend std::string operator+(const VqmLintString& a, const char* b) { return a.str() + b; }
  friend std::ostream& operator<<(std::ostream& out, const VqmLintString& text) {
    return out << text.str();
  }

 private:
  struct Held {
    std::atomic<long> holders;
    std::string text;
  };
  Held* _held = nullptr;
};

#endif
