// Includes a header of the tools floor: compiled on the model floor's include path, it must not
// find the header (tests/CMakeLists.txt).
#include "VisQualityToolsImpl.h"

int main() { return sizeof(VisQualityToolsImpl) > 0 ? 0 : 1; }
