#include "VqmInputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Closes the descriptor when the reading ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : _fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (_fd >= 0) close(_fd);
  }
  int Get() const { return _fd; }

 private:
  int _fd;
};

// Why the opened file described by info is refused; null when it is a regular file.
const char* Refusal(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "is a directory";
  return S_ISREG(info.st_mode) ? nullptr : "is not a regular file";
}
}  // namespace

int VqmInputFile::Read(const std::string& path, std::size_t limit, std::string& text,
                       std::string& error) {
  Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (file.Get() < 0 || fstat(file.Get(), &info) != 0) {
    error = std::strerror(errno);
    return 1;
  }
  if (const char* refusal = Refusal(info)) {
    error = refusal;
    return 2;
  }
  const std::string tooLarge = "is larger than " + std::to_string(limit) + " bytes";
  if (static_cast<unsigned long long>(info.st_size) > limit) {
    error = tooLarge;
    return 2;
  }
  // The file may grow while it is read: the reading stops one byte past the limit.
  text.clear();
  char buffer[65536];
  for (;;) {
    ssize_t count = read(file.Get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = std::strerror(errno);
      return 1;
    }
    if (count == 0) return 0;
    text.append(buffer, static_cast<std::size_t>(count));
    if (text.size() > limit) {
      error = tooLarge;
      return 2;
    }
  }
}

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
