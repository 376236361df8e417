/*
 * Holds the main recorder in one process-wide atomic pointer, null at first.
 */
#include "ZULRecord.h"

#include <atomic>

namespace {
std::atomic<ZULRecord*> g_main{nullptr};
}

ZULRecord* ZULRecord::GetMain() { return g_main.load(); }

void ZULRecord::SetMain(ZULRecord* recorder) { g_main.store(recorder); }
