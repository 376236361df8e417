// The vqm command-line tool: shows definition authors and host integrators what the quality
// library makes of its definition files, the graphics device and the user's settings.
#include "VqmApp.h"

int main(int argc, char** argv) {
  VqmApp app;
  return app.Run(argc, argv);
}
