#include "VqmReadingReport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

namespace {
std::string Warning(const VqmReadingReport::Stop& stop) {
  return stop.file + ":" + std::to_string(stop.line) + ":" + std::to_string(stop.column) +
         ": warning: the reading stopped here (" + stop.reason + "); the " +
         std::to_string(stop.elementsNotRead) + " elements after it were not read";
}

const std::size_t kLargestRead = std::size_t(256) << 20;

// At most kLargestRead bytes of the regular file at path, "" when it cannot be read.
std::string ReadBounded(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "";
  std::string text;
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    char buffer[1 << 16];
    ssize_t n = 0;
    while (text.size() < kLargestRead && (n = read(fd, buffer, sizeof buffer)) > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  return text;
}

// The code units of a UTF-16 or UTF-32 text, known by its byte order mark or by its first
// character "<", as a text of one byte for each unit, so that lines, columns and markup are found
// as in UTF-8: a unit below 0x80 is that character, another one a character of its own (a lead
// byte), the second half of a surrogate pair a continuation byte. Any other text as it is.
std::string Narrowed(const std::string& text) {
  const auto starts = [&](const char* bytes, std::size_t size) {
    return text.compare(0, size, bytes, size) == 0;
  };
  std::size_t width = 0, skip = 0;
  bool big = false;
  if (starts("\0\0\xFE\xFF", 4) || starts("\0\0\0<", 4)) {
    width = 4, big = true, skip = starts("\0\0\xFE\xFF", 4) ? 4 : 0;
  } else if (starts("\xFF\xFE\0\0", 4) || starts("<\0\0\0", 4)) {
    width = 4, skip = starts("\xFF\xFE\0\0", 4) ? 4 : 0;
  } else if (starts("\xFE\xFF", 2) || starts("\0<", 2)) {
    width = 2, big = true, skip = starts("\xFE\xFF", 2) ? 2 : 0;
  } else if (starts("\xFF\xFE", 2) || starts("<\0", 2)) {
    width = 2, skip = starts("\xFF\xFE", 2) ? 2 : 0;
  }
  if (width == 0) return text;
  std::string narrow;
  narrow.reserve(text.size() / width);
  for (std::size_t at = skip; at + width <= text.size(); at += width) {
    unsigned long unit = 0;
    for (std::size_t b = 0; b < width; ++b) {
      const auto byte = static_cast<unsigned char>(text[at + (big ? b : width - 1 - b)]);
      unit = unit << 8 | byte;
    }
    if (unit < 0x80) {
      narrow += static_cast<char>(unit);
    } else {
      narrow += unit >= 0xDC00 && unit < 0xE000 ? '\x80' : '\xC3';
    }
  }
  return narrow;
}

// The offset of line and column in text, columns counting characters of UTF-8.
std::size_t OffsetOf(const std::string& text, long line, long column) {
  std::size_t offset = 0;
  for (long l = 1; l < line && offset < text.size(); ++l) {
    const std::size_t end = text.find('\n', offset);
    offset = end == std::string::npos ? text.size() : end + 1;
  }
  for (long c = 1; c < column && offset < text.size() && text[offset] != '\n'; ++c) {
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
      ++offset;
    }
  }
  return offset;
}

bool StartsName(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalpha(u) || c == '_' || c == ':' || u >= 0x80;
}

// The offset just past the first closing text at or after from, the end when there is none.
std::size_t After(const std::string& text, std::size_t from, const char* closing) {
  const std::size_t at = text.find(closing, from);
  return at == std::string::npos ? text.size() : at + std::strlen(closing);
}

// The offset past the tag whose "<" is at start, quoted attribute values passed over.
std::size_t PastTag(const std::string& text, std::size_t start) {
  char quote = 0;
  for (std::size_t i = start + 1; i < text.size(); ++i) {
    if (quote) {
      if (text[i] == quote) quote = 0;
    } else if (text[i] == '"' || text[i] == '\'') {
      quote = text[i];
    } else if (text[i] == '>') {
      return i + 1;
    }
  }
  return text.size();
}
}  // namespace

void VqmReadingReport::Collect(const std::function<void()>& read) {
  _next = GetInstalled();
  Install(this);
  read();
  Install(_next);
  _next = nullptr;
}

void VqmReadingReport::Notify(const Event& event) {
  if (event.outcome == OutcomeXMLError && !_stop) {
    const std::string file = event.file.ToStdString();
    _stop = Stop{file, event.line, event.column, event.detail.ToStdString(),
                 CountElementsFrom(file, event.line, event.column)};
  }
  if (event.outcome == OutcomeApplied && event.element == "AppOverride" && event.attributes) {
    ZULUnicodeString name;
    if (event.attributes->GetValue("Name", name) == 0 && !name.IsEmpty()) {
      _applications.insert(name.ToStdString());
    }
  }
  const bool forced = event.element == "ForceParamValue";
  if (event.outcome == OutcomeApplied && (forced || event.element == "PresetDef") &&
      event.attributes && !event.scope.IsEmpty()) {
    ZULUnicodeString name;
    if (event.attributes->GetValue("Name", name) == 0) {
      (forced ? _forced : _presets)[event.scope.ToStdString()].insert(name.ToStdString());
    }
  }
  if (_next) _next->Notify(event);
}

void VqmReadingReport::AddTo(Json& document) const {
  if (!_stop) return;
  document["readingStopped"] = {{"file", _stop->file},
                                {"line", _stop->line},
                                {"column", _stop->column},
                                {"reason", _stop->reason},
                                {"elementsNotRead", _stop->elementsNotRead}};
}

std::string VqmReadingReport::StopWarning() const { return Warning(*_stop); }

std::string VqmReadingReport::StopWarningOf(const Json& document) {
  const auto stopped = document.find("readingStopped");
  if (stopped == document.end() || !stopped->is_object()) return "";
  Stop stop;
  stop.file = stopped->value("file", "");
  stop.line = stopped->value("line", 0L);
  stop.column = stopped->value("column", 0L);
  stop.reason = stopped->value("reason", "");
  stop.elementsNotRead = stopped->value("elementsNotRead", std::size_t{0});
  return Warning(stop);
}

std::size_t VqmReadingReport::CountElementsFrom(const std::string& path, long line, long column) {
  return CountElementsIn(ReadBounded(path), line, column);
}

std::size_t VqmReadingReport::CountElementsIn(const std::string& given, long line, long column) {
  const std::string text = Narrowed(given);
  std::size_t count = 0;
  std::size_t i = OffsetOf(text, line, column);
  while ((i = text.find('<', i)) != std::string::npos) {
    if (text.compare(i, 4, "<!--") == 0) {
      i = After(text, i + 4, "-->");
    } else if (text.compare(i, 9, "<![CDATA[") == 0) {
      i = After(text, i + 9, "]]>");
    } else if (text.compare(i, 2, "<?") == 0) {
      i = After(text, i + 2, "?>");
    } else {
      if (i + 1 < text.size() && StartsName(text[i + 1])) ++count;
      i = PastTag(text, i);
    }
  }
  return count;
}
