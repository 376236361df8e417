// VqmTemporaryFolder: a folder of the vqm tool's own under the temporary directory, removed with
// what is in it when the object is destroyed. Every folder the tool makes is one: the copy of
// standard input, the folders of readings, lint's copy of a document, the language server's
// documents and the folder of each worker process.
//
// What skips destructors is covered too. A process set up by SetUp removes its folders when it is
// ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE (first killing and waiting for the workers that
// write in them), then ends by that signal as it would have. A worker makes its folders inside the
// folder its parent made for it and passed in kWorkerVariable, which the parent removes after
// reaping the worker, however it ended. Only a SIGKILL of the process itself leaves its own
// folders behind.
//
// The folders are known to the signal handler through a fixed table: a folder made while the
// table is full, or whose path is longer than it holds, is still removed on destruction. Make and
// Remove may be called from several threads.
#ifndef VQM_TEMPORARY_FOLDER_H
#define VQM_TEMPORARY_FOLDER_H

#include <sys/types.h>

#include <string>

class VqmTemporaryFolder {
 public:
  // The environment variable in which a parent gives its worker the folder to make its own in.
  static constexpr const char* kWorkerVariable = "VQM_WORKER_FOLDER";

  VqmTemporaryFolder() = default;
  ~VqmTemporaryFolder() { Remove(); }
  VqmTemporaryFolder(const VqmTemporaryFolder&) = delete;
  VqmTemporaryFolder& operator=(const VqmTemporaryFolder&) = delete;

  // Makes a new folder named "PREFIX-XXXXXX" (removing one made before): 0, or 1 with error
  // saying why it cannot be made.
  int Make(const char* prefix, std::string& error);
  // The folder, "" before Make succeeded and after Remove.
  const std::string& GetPath() const { return _path; }
  // The process that writes in the folder, or 0: killed and waited for before the folder is
  // removed at a signal. Set it to 0 before reaping the process (its id may be reused).
  void SetWriter(pid_t pid);
  // Removes the folder and what is in it.
  void Remove();

  // Once, before any other thread runs: takes the folder from kWorkerVariable (removing it from
  // the environment, so that readings see the environment as the user gave it) and handles the
  // signals above, those that are not ignored.
  static void SetUp();

 private:
  std::string _path;
  // The place of the folder in the signal handler's table, -1 when it has none.
  int _slot = -1;
};

#endif
