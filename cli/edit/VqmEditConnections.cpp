/*
 * Starts a detached thread for a connection while fewer than the limit run; later ones go into a
 * deque, which a thread takes from, oldest first, once its own connection ends. _mutex guards both
 * the deque and the count.
 */
#include "VqmEditConnections.h"

#include <thread>
#include <utility>

VqmEditConnections::~VqmEditConnections() { shutdown(); }

void VqmEditConnections::enqueue(std::function<void()> connection) {
  std::lock_guard<std::mutex> guard(_mutex);
  if (_running == _limit) {
    _waiting.push_back(std::move(connection));
    return;
  }
  ++_running;
  std::thread(&VqmEditConnections::_Run, this, std::move(connection)).detach();
}

void VqmEditConnections::shutdown() {
  std::unique_lock<std::mutex> lock(_mutex);
  _waiting.clear();
  _ended.wait(lock, [this] { return _running == 0; });
}

void VqmEditConnections::_Run(std::function<void()> connection) {
  for (;;) {
    connection();
    // Destroys the finished closure before _running can fall, so what it holds is released by the
    // time shutdown returns.
    connection = nullptr;
    std::lock_guard<std::mutex> guard(_mutex);
    if (_waiting.empty()) {
      --_running;
      // Notified under the lock: the queue may be destroyed as soon as the count reaches zero.
      _ended.notify_all();
      return;
    }
    connection = std::move(_waiting.front());
    _waiting.pop_front();
  }
}
