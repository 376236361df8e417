/*
 * Serves a connection on the thread that calls process_and_close_socket, one request after
 * another. Between requests _AwaitRequest waits in short slices for the first byte; then a new
 * RequestStream, with its own deadline, carries the request to the HTTP library and the answer
 * back. Waits on the socket go through Ready, so that reads and writes do not block beyond the
 * time they are given.
 */
#include "VqmEditHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
using Clock = std::chrono::steady_clock;

// How long a wait for the socket lasts at most between two looks at whether the server stops.
constexpr int kSlice = 100;

// Waits until sock is ready for events, for milliseconds at most: whether it is.
bool Ready(socket_t sock, short events, long long milliseconds) {
  pollfd fd = {sock, events, 0};
  for (;;) {
    // A negative timeout would make poll wait without end, so a time already past becomes 0, a
    // look without waiting.
    const int ready = poll(&fd, 1, static_cast<int>(std::max(0LL, milliseconds)));
    if (ready < 0 && errno == EINTR) continue;
    // A hangup or socket error counts as ready too; the recv or send that follows then reports it.
    return ready > 0;
  }
}

// For an address that is neither IPv4 nor IPv6, the text is empty and port keeps its value.
std::string AddressText(const sockaddr_storage& address, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
    port = ntohs(in.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& in = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &in.sin6_addr, text, sizeof text);
    port = ntohs(in.sin6_port);
  }
  return text;
}

// One request of a connection: what is read of it must arrive by the deadline, each piece
// within the read timeout; each piece of the answer must leave within the write timeout.
class RequestStream : public httplib::Stream {
 public:
  RequestStream(socket_t sock, Clock::time_point deadline, std::chrono::milliseconds readTimeout,
                std::chrono::milliseconds writeTimeout)
      : _sock(sock), _deadline(deadline), _readTimeout(readTimeout), _writeTimeout(writeTimeout) {}

  bool is_readable() const override {
    // Bytes already received can be read even after the deadline, which limits waiting for the
    // socket and not the use of what has arrived.
    if (_next < _end) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(_deadline - Clock::now());
    // The shorter limit wins: with 30 ms left and a read timeout of 5000 ms, the wait is 30 ms.
    // Bytes that trickle in do not move the deadline.
    return left.count() > 0 && Ready(_sock, POLLIN, std::min(left, _readTimeout).count());
  }
  bool is_writable() const override { return Ready(_sock, POLLOUT, _writeTimeout.count()); }

  ssize_t read(char* data, size_t size) override {
    // The socket is read just when the buffer is used up, so that small reads by the library do
    // not cost a system call each.
    if (_next == _end) {
      if (!is_readable()) return -1;
      ssize_t n;
      while ((n = recv(_sock, _buffer, sizeof _buffer, 0)) < 0 && errno == EINTR) {
      }
      // 0 means that the client closed its side, and a negative value an error; the buffer stays
      // empty in both cases.
      if (n <= 0) return n;
      _next = 0;
      _end = static_cast<std::size_t>(n);
    }
    // Gives at most what is buffered: a read of 1000 bytes with 200 left returns 200, and the
    // caller asks again for the rest.
    const std::size_t count = std::min(size, _end - _next);
    std::memcpy(data, _buffer + _next, count);
    _next += count;
    return static_cast<ssize_t>(count);
  }
  ssize_t write(const char* data, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t n;
    // MSG_NOSIGNAL turns a write to a closed connection into an error here instead of a SIGPIPE,
    // which would end the process by default. Fewer bytes than size may be sent, and the count
    // returned says how many.
    while ((n = send(_sock, data, size, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    return n;
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getpeername(_sock, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
      ip = AddressText(address, port);
    }
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (getsockname(_sock, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
      ip = AddressText(address, port);
    }
  }
  socket_t socket() const override { return _sock; }

 private:
  const socket_t _sock;
  const Clock::time_point _deadline;
  const std::chrono::milliseconds _readTimeout;
  const std::chrono::milliseconds _writeTimeout;
  char _buffer[4096];
  std::size_t _next = 0;
  std::size_t _end = 0;
};

std::chrono::milliseconds Milliseconds(time_t seconds, time_t microseconds) {
  // 5 seconds and 250000 microseconds give 5250 ms; a remainder below a millisecond is dropped.
  return std::chrono::milliseconds(seconds * 1000 + microseconds / 1000);
}
}  // namespace

bool VqmEditHttpServer::process_and_close_socket(socket_t sock) {
  bool served = true;
  for (std::size_t count = keep_alive_max_count_; served && count > 0; --count) {
    if (!_AwaitRequest(sock)) break;
    // Made after the first byte has arrived, so the idle time before a request does not count
    // against its deadline.
    RequestStream stream(sock, Clock::now() + _requestDeadline,
                         Milliseconds(read_timeout_sec_, read_timeout_usec_),
                         Milliseconds(write_timeout_sec_, write_timeout_usec_));
    bool closed = false;
    // The last request allowed on the connection, at count 1, is announced to the library as the
    // one after which it closes.
    served = process_request(stream, count == 1, closed, nullptr);
    if (closed) break;
  }
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return served;
}

bool VqmEditHttpServer::_AwaitRequest(socket_t sock) const {
  const auto deadline = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
  // The library resets svr_sock_ when it stops, so an idle connection ends within about a slice
  // instead of holding up the shutdown for the whole keep-alive timeout.
  while (svr_sock_ != INVALID_SOCKET) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    // With 5000 ms left this waits 100 ms and looks again; with 40 ms left it waits 40 ms.
    if (Ready(sock, POLLIN, std::min<long long>(left, kSlice))) return true;
  }
  return false;
}
