/*
 * Keeps the process-wide observer in one atomic pointer: Install overwrites it without taking
 * ownership, and GetInstalled reads it.
 */
#include "VisQualityValueObserver.h"

#include <atomic>

namespace {
std::atomic<VisQualityValueObserver*> installed{nullptr};
}  // namespace

VisQualityValueObserver::~VisQualityValueObserver() = default;

int VisQualityValueObserver::Install(VisQualityValueObserver* observer) {
  installed.store(observer);
  return 0;
}

VisQualityValueObserver* VisQualityValueObserver::GetInstalled() { return installed.load(); }
