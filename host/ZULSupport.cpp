/*
 * Writes each request with its argument to the shared log, then stores the argument for the
 * getter; zero is treated alike.
 */
#include "ZULSupport.h"

ZULSupport::ZULSupport(std::vector<std::string>& log) : _log(log), _letter(log) {}

void ZULSupport::SetUpdatePassAlgoFlag(short flag) {
  _log.push_back("SetUpdatePassAlgoFlag(" + std::to_string(flag) + ")");
  _updatePassAlgoFlag = flag;
}

void ZULSupport::InvalidInfiniteEnv(int invalid) {
  _log.push_back("InvalidInfiniteEnv(" + std::to_string(invalid) + ")");
  _infiniteEnvInvalid = invalid;
}
