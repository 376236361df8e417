// VqmDefinitionFolder: a temporary folder in which a definition file stands under the name that a
// render mode reads, so that the library finds it on a graphic path set to the folder. Used by
// the observed readings (VqmDefinitionReading) and by the readings in fresh processes of "vqm
// diff" and "vqm coverage" (VqmShowReadings). The folder and its link are removed on
// destruction (VqmTemporaryFolder). Not copyable.
#ifndef VQM_DEFINITION_FOLDER_H
#define VQM_DEFINITION_FOLDER_H

#include <string>

#include "VqmTemporaryFolder.h"

class VqmDefinitionFolder {
 public:
  // Makes the folder with path linked in it as fileName: 0; VqmExitStatus::kUnusable when path is
  // no readable regular file, error saying why ("No such file or directory"); 1 when the folder or
  // the link cannot be made, error saying so.
  int Make(const std::string& path, const char* fileName, std::string& error);
  // The folder, "" before Make succeeded.
  const std::string& GetPath() const { return _folder.GetPath(); }

 private:
  VqmTemporaryFolder _folder;
};

#endif
