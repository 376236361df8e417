#include "VqmLintString.h"

#include <utility>

VqmLintString::VqmLintString(std::string text) {
  if (!text.empty()) _held = new Held{{1}, std::move(text)};
}

VqmLintString::VqmLintString(const VqmLintString& other) noexcept : _held(other._held) {
  if (_held) _held->holders.fetch_add(1, std::memory_order_relaxed);
}

VqmLintString& VqmLintString::operator=(VqmLintString other) noexcept {
  std::swap(_held, other._held);
  return *this;
}

VqmLintString::~VqmLintString() {
  if (_held && _held->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete _held;
}

const std::string& VqmLintString::str() const {
  static const std::string kEmpty;
  return _held ? _held->text : kEmpty;
}

VqmLintString VqmLintString::Pool::Share(const VqmLintString& text) {
  if (text.empty()) return text;
  const auto found = _texts.find(text.str());
  if (found != _texts.end()) return found->second;
  _texts.emplace(text.str(), text);
  return text;
}
