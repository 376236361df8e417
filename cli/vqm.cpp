// The vqm command-line tool: shows definition authors and host integrators what the quality
// library makes of its definition files, the graphics device and the user's settings.
#include <cstdio>
#include <new>

#include "VqmApp.h"
#include "VqmTemporaryFolder.h"

int main(int argc, char** argv) {
  VqmTemporaryFolder::SetUp();
  try {
    VqmApp app;
    return app.Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // A limit on the process's memory met by a large input: one message and the status of a
    // run that could not be made whole, not an abort. Written without allocating.
    std::fputs("vqm: out of memory\n", stderr);
    return 2;
  }
}
