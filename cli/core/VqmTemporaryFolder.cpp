#include "VqmTemporaryFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace {
// The signals after which the process removes its folders.
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
// How deep the signal handler goes into a folder: a worker's folder holds the folders of its
// readings, each holding a file.
const int kDepth = 8;

// A folder that the signal handler removes, and the process that writes in it.
struct Slot {
  // kFree, kBusy while it is filled or emptied, kHeld while it names a folder.
  std::atomic<int> state{0};
  std::atomic<pid_t> writer{0};
  char path[PATH_MAX] = {};
};
enum : int { kFree, kBusy, kHeld };
Slot gSlots[128];

// The folder that the parent gave this process for its own folders; "" when none.
std::string& Given() {
  static std::string folder;
  return folder;
}

int Register(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < static_cast<int>(std::size(gSlots)); ++i) {
    int expected = kFree;
    if (!gSlots[i].state.compare_exchange_strong(expected, kBusy)) continue;
    std::memcpy(gSlots[i].path, path.c_str(), path.size() + 1);
    gSlots[i].writer = 0;
    gSlots[i].state = kHeld;
    return i;
  }
  return -1;
}

void Unregister(int slot) {
  if (slot < 0) return;
  gSlots[slot].state = kBusy;
  gSlots[slot].writer = 0;
  gSlots[slot].state = kFree;
}

// Removes name (in the folder open as parent) and, when it is a folder, what is in it, depth
// levels down; only calls that a signal handler may make. Links are removed, never followed.
void RemoveTree(int parent, const char* name, int depth) {
  if (unlinkat(parent, name, 0) == 0 || errno == ENOENT || depth == 0) return;
  const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return;
  // The second pass finds what the first may have skipped while entries went away.
  for (int pass = 0; pass < 2; ++pass) {
    lseek(folder, 0, SEEK_SET);
    alignas(dirent64) char buffer[4096];
    ssize_t count = 0;
    while ((count = getdents64(folder, buffer, sizeof buffer)) > 0) {
      for (ssize_t at = 0; at < count;) {
        const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
        at += entry->d_reclen;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        RemoveTree(folder, entry->d_name, depth - 1);
      }
    }
  }
  close(folder);
  unlinkat(parent, name, AT_REMOVEDIR);
}

// Ends the workers that write in the folders, removes the folders, then lets the signal end the
// process as it would have (the handler is reset on entry).
void OnSignal(int signal) {
  const int saved = errno;
  for (Slot& slot : gSlots) {
    const pid_t writer = slot.writer;
    if (slot.state == kHeld && writer > 0) kill(writer, SIGKILL);
  }
  for (Slot& slot : gSlots) {
    const pid_t writer = slot.writer;
    if (slot.state != kHeld || writer <= 0) continue;
    while (waitpid(writer, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  for (Slot& slot : gSlots) {
    if (slot.state == kHeld) RemoveTree(AT_FDCWD, slot.path, kDepth);
  }
  raise(signal);
  errno = saved;
}

// Blocks the signals above in this thread while it lives, so that a folder is never made or
// forgotten without the handler knowing.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kSignals) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, &_before);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &_before, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t _before;
};
}  // namespace

int VqmTemporaryFolder::Make(const char* prefix, std::string& error) {
  Remove();
  std::error_code failure;
  const std::filesystem::path base = Given().empty() ? std::filesystem::temp_directory_path(failure)
                                                     : std::filesystem::path(Given());
  if (failure) {
    error = failure.message();
    return 1;
  }
  std::string path = (base / (std::string(prefix) + "-XXXXXX")).string();
  SignalsHeld held;
  if (!mkdtemp(path.data())) {
    error = std::strerror(errno);
    return 1;
  }
  _path = path;
  _slot = Register(_path);
  return 0;
}

void VqmTemporaryFolder::SetWriter(pid_t pid) {
  if (_slot >= 0) gSlots[_slot].writer = pid;
}

void VqmTemporaryFolder::Remove() {
  if (_path.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
  Unregister(_slot);
  _slot = -1;
  _path.clear();
}

void VqmTemporaryFolder::SetUp() {
  if (const char* given = getenv(kWorkerVariable)) {
    Given() = given;
    unsetenv(kWorkerVariable);
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kSignals) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
      sigaction(signal, &action, nullptr);
    }
  }
}
