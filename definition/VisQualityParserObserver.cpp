/*
 * Keeps the process-wide observer pointer in one atomic variable, borrowed and never deleted here;
 * a null pointer means no receiver.
 */
#include "VisQualityParserObserver.h"

#include <atomic>

namespace {
std::atomic<VisQualityParserObserver*> installed{nullptr};
}  // namespace

VisQualityParserObserver::~VisQualityParserObserver() = default;

int VisQualityParserObserver::Install(VisQualityParserObserver* observer) {
  installed.store(observer);
  return 0;
}

VisQualityParserObserver* VisQualityParserObserver::GetInstalled() { return installed.load(); }
