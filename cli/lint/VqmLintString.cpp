#include "VqmLintString.h"

#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {
// The texts held, each once. A holder count goes from 1 to 0, and from 0 to 1, only under the
// lock, so a text that is being let go is never found again.
struct Texts {
  std::mutex lock;
  std::unordered_map<std::string_view, void*> held;
};

Texts& TheTexts() {
  static Texts* texts = new Texts();  // never destroyed: texts may be let go at exit
  return *texts;
}
}  // namespace

VqmLintString::VqmLintString(std::string text) {
  if (text.empty()) return;
  Texts& texts = TheTexts();
  const std::lock_guard<std::mutex> hold(texts.lock);
  const auto found = texts.held.find(text);
  if (found != texts.held.end()) {
    _held = static_cast<Held*>(found->second);
    _held->holders.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  _held = new Held{{1}, std::move(text)};
  texts.held.emplace(_held->text, _held);
}

VqmLintString::VqmLintString(const VqmLintString& other) noexcept : _held(other._held) {
  if (_held) _held->holders.fetch_add(1, std::memory_order_relaxed);
}

VqmLintString& VqmLintString::operator=(VqmLintString other) noexcept {
  std::swap(_held, other._held);
  return *this;
}

VqmLintString::~VqmLintString() {
  if (!_held) return;
  for (long holders = _held->holders.load(std::memory_order_relaxed); holders > 1;) {
    if (_held->holders.compare_exchange_weak(holders, holders - 1, std::memory_order_acq_rel)) {
      return;
    }
  }
  Texts& texts = TheTexts();
  const std::lock_guard<std::mutex> hold(texts.lock);
  if (_held->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    texts.held.erase(_held->text);
    delete _held;
  }
}

const std::string& VqmLintString::str() const {
  static const std::string kEmpty;
  return _held ? _held->text : kEmpty;
}
