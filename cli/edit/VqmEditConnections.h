// VqmEditConnections: the task queue of the "vqm edit" server's HTTP connections. Each
// connection runs on a thread of its own, up to a number at once; more wait for one to end. A
// fixed pool of a few threads would let a handful of idle connections hold back every other
// request. Made by the HTTP server, which enqueues connections from its listening thread and
// shuts the queue down when it stops; thread-safe.
#ifndef VQM_EDIT_CONNECTIONS_H
#define VQM_EDIT_CONNECTIONS_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include <httplib.h>

class VqmEditConnections : public httplib::TaskQueue {
 public:
  // A queue that runs at most limit connections at once.
  explicit VqmEditConnections(std::size_t limit) : _limit(limit) {}
  // Waits for the connections still running.
  ~VqmEditConnections() override;

  // Runs connection on a new thread, or once a running one ends when limit run.
  void enqueue(std::function<void()> connection) override;
  // Drops the waiting connections and waits for the running ones to end.
  void shutdown() override;

 private:
  // Runs connection, then the waiting ones, on the calling thread, until none waits.
  void _Run(std::function<void()> connection);

  const std::size_t _limit;
  std::mutex _mutex;
  std::condition_variable _ended;
  std::deque<std::function<void()>> _waiting;
  std::size_t _running = 0;
};

#endif
