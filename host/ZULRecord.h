// ZULRecord: the host's recorder, which captures a user's interaction with the host or replays a
// captured one. The quality library only asks whether one is running and in which state; the
// embedding program (and tests) create it and set its state.
// Thread-safety: GetMain and the state queries may run on any thread; SetMain and the setters are
// meant for the embedding program's set-up, not for concurrent use.
#ifndef ZUL_RECORD_H
#define ZUL_RECORD_H

#include "ZULHostExport.h"

class ZUL_HOST_API ZULRecord {
 public:
  ZULRecord(int replay, int capture) : _replay(replay), _capture(capture) {}

  // The main recorder, or null when none was installed.
  static ZULRecord* GetMain();
  // Installs recorder as the main recorder (null removes it); the caller keeps ownership.
  static void SetMain(ZULRecord* recorder);

  // Non-zero while a recording is replayed.
  int IsReplay() const { return _replay; }
  // Non-zero while the user's interaction is captured.
  int IsCapture() const { return _capture; }
  void SetReplay(int replay) { _replay = replay; }
  void SetCapture(int capture) { _capture = capture; }

 private:
  int _replay;
  int _capture;
};

#endif
