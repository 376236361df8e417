// ZULSupport: the viewer's rendering support. It owns its letter (l_ZULSupport), which keeps the
// current quality, and takes the recomputation requests that the quality tools make after a
// change. Each request is written to the call log that it shares with its viewer and letter.
// Not thread-safe; lives as long as its viewer.
#ifndef ZUL_SUPPORT_H
#define ZUL_SUPPORT_H

#include <string>
#include <vector>

#include "ZULHostExport.h"
#include "l_ZULSupport.h"

class ZUL_HOST_API ZULSupport {
 public:
  // A support writing to log, which must outlive it.
  explicit ZULSupport(std::vector<std::string>& log);
  ZULSupport(const ZULSupport&) = delete;
  ZULSupport& operator=(const ZULSupport&) = delete;

  // The letter of the support; never null, owned by the support.
  l_ZULSupport* GetLetter() { return &_letter; }

  // Requests the rendering passes and algorithms to be updated (non-zero) or not.
  void SetUpdatePassAlgoFlag(short flag);
  short GetUpdatePassAlgoFlag() const { return _updatePassAlgoFlag; }
  // Invalidates the infinite environment (non-zero), so that it is rebuilt at the next drawing.
  void InvalidInfiniteEnv(int invalid);
  int GetInfiniteEnvInvalid() const { return _infiniteEnvInvalid; }

 private:
  std::vector<std::string>& _log;
  l_ZULSupport _letter;
  short _updatePassAlgoFlag = 0;
  int _infiniteEnvInvalid = 0;
};

#endif
