/*
 * Reads a bounded regular file into a string and picks the device names out of such a text. Read
 * makes all its checks on one open descriptor, so what was checked is what is read, and NameLines
 * works on the text alone.
 */
#include "VqmInputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};
}  // namespace

int VqmInputFile::Read(const std::string& path, std::size_t maxBytes, std::string& text,
                       std::string& error) {
  const Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  struct stat info;
  // When open fails, fstat is not called, so errno still holds the reason from open.
  if (file.fd < 0 || fstat(file.fd, &info) != 0) {
    error = std::strerror(errno);
    return 2;
  }
  if (S_ISDIR(info.st_mode)) {
    error = "is a directory";
    return 2;
  }
  const std::string tooLarge = "holds more than " + std::to_string(maxBytes) + " bytes";
  if (!S_ISREG(info.st_mode)) {
    error = "is not a regular file";
    return 2;
  }
  // Refuses by the reported size before anything is read; the loop below checks the bytes that
  // really arrive.
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    error = tooLarge;
    return 2;
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return 2;
    }
    if (n == 0) return 0;
    // A file that grows while it is read is bounded as well.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = tooLarge;
      return 2;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// A last line without a newline counts too: "a\r\n\n#b\nc" gives "a" and "c".
std::vector<std::string> VqmInputFile::NameLines(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    names.push_back(line);
  }
  return names;
}
