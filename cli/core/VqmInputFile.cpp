#include "VqmInputFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "VqmExitStatus.h"
#include "VqmTemporaryFolder.h"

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

// Why the opened file described by info is refused; null when it is a regular file, or a pipe,
// a terminal or a socket where streams are read (standard input).
const char* Refusal(const struct stat& info, bool streams) {
  if (S_ISDIR(info.st_mode)) return "is a directory";
  if (S_ISREG(info.st_mode)) return nullptr;
  const bool stream = S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode);
  return streams && stream ? nullptr : "is not a regular file";
}

// Reads the opened fd whole into text, within limit bytes; statuses as VqmInputFile::Read.
int ReadOpened(int fd, std::size_t limit, bool streams, std::string& text, std::string& error) {
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    error = std::strerror(errno);
    return 1;
  }
  if (const char* refusal = Refusal(info, streams)) {
    error = refusal;
    return 2;
  }
  const std::string tooLarge = "is larger than " + std::to_string(limit) + " bytes";
  if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > limit) {
    error = tooLarge;
    return 2;
  }
  // The file may grow while it is read: the reading stops one byte past the limit.
  text.clear();
  char buffer[65536];
  for (;;) {
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A stream that another program made non-blocking: wait for its next bytes.
      pollfd ready = {fd, POLLIN, 0};
      poll(&ready, 1, -1);
      continue;
    }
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

// The copy of this process's standard input, made once; its folder goes with the process.
struct StandardInputCopy {
  bool made = false;
  int status = 0;
  VqmTemporaryFolder folder;
  std::string path;
  std::string error;
};

StandardInputCopy& TheCopy() {
  static StandardInputCopy copy;
  return copy;
}

// Writes text whole into a new file at path, for its owner only: 0, or 1 with error.
int WriteNew(const std::string& path, const std::string& text, std::string& error) {
  Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  std::size_t done = 0;
  while (file.Get() >= 0 && done < text.size()) {
    const ssize_t count = write(file.Get(), text.data() + done, text.size() - done);
    if (count < 0 && errno != EINTR) break;
    if (count > 0) done += static_cast<std::size_t>(count);
  }
  if (file.Get() < 0 || done < text.size()) {
    error = "cannot make its copy: " + std::string(std::strerror(errno));
    return 1;
  }
  return 0;
}

// Reads standard input into copy: a status as for VqmInputFile::Resolve.
int MakeCopy(StandardInputCopy& copy) {
  std::string text;
  std::string problem;
  const int read = ReadOpened(STDIN_FILENO, VqmInputFile::kMaxStandardInput, true, text, problem);
  if (read != 0) {
    copy.error = problem;
    return VqmExitStatus::kUnusable;
  }
  std::string reason;
  if (copy.folder.Make("vqm-stdin", reason) != 0) {
    copy.error = "cannot make a temporary folder for its copy";
    return 1;
  }
  copy.path = copy.folder.GetPath() + "/stdin";
  return WriteNew(copy.path, text, copy.error);
}
}  // namespace

int VqmInputFile::Read(const std::string& path, std::size_t limit, std::string& text,
                       std::string& error) {
  std::string readable = path;
  if (Resolve(readable, error) != 0) {
    // The caller names the file.
    error = TheCopy().error;
    return TheCopy().status == 1 ? 1 : 2;
  }
  Descriptor file(open(readable.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) {
    error = std::strerror(errno);
    return 1;
  }
  return ReadOpened(file.Get(), limit, false, text, error);
}

int VqmInputFile::Resolve(std::string& path, std::string& error) {
  if (path != kStandardInput) return 0;
  StandardInputCopy& copy = TheCopy();
  if (!copy.made) {
    copy.made = true;
    copy.status = MakeCopy(copy);
  }
  if (copy.status != 0) {
    error = std::string("cannot read ") + kStandardInputName + ": " + copy.error;
    return copy.status;
  }
  path = copy.path;
  return 0;
}

std::string VqmInputFile::NameOf(const std::string& path) {
  const StandardInputCopy& copy = TheCopy();
  const bool copied = copy.made && copy.status == 0 && path == copy.path;
  return path == kStandardInput || copied ? kStandardInputName : path;
}

std::string VqmInputFile::StandardInputRefusal(const Inputs& inputs) {
  std::vector<std::string> names;
  for (const auto& [name, path] : inputs) {
    if (NameOf(path) == kStandardInputName) names.push_back(name);
  }
  if (names.size() < 2) return "";
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    listed += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return "- (standard input) is given " + std::to_string(names.size()) + " times, for " + listed +
         "; it is read once";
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
