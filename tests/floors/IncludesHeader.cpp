// Includes the header that the test names (VQM_FLOOR_HEADER): compiled with the include path of a
// subsystem of vqm below the header's own, it must not find the header (tests/CMakeLists.txt).
#include VQM_FLOOR_HEADER

int main() { return 0; }
