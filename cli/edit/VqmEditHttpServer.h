// VqmEditHttpServer: the HTTP server of "vqm edit" (VqmEditServer), the HTTP library's server
// with a deadline for each request. The library waits for each piece of a request a while
// (the read timeout) but for the whole of it without end, so that a client sending one byte a
// little more often than that holds its connection, and one of the server's threads, for as long
// as it likes. Here every request, its request line, headers and body together, must arrive
// within the request deadline of its first byte; a connection may stay idle between requests
// for the keep-alive timeout. A connection that misses its deadline is closed. Used by
// VqmEditServer only; the library's threads call it.
#ifndef VQM_EDIT_HTTP_SERVER_H
#define VQM_EDIT_HTTP_SERVER_H

#include <chrono>

#include <httplib.h>

class VqmEditHttpServer : public httplib::Server {
 public:
  // A server whose requests must arrive within requestDeadline each.
  explicit VqmEditHttpServer(std::chrono::milliseconds requestDeadline)
      : _requestDeadline(requestDeadline) {}

 private:
  // Serves the requests of the connection sock, one after another, then closes it.
  bool process_and_close_socket(socket_t sock) override;
  // Whether a request starts on sock within the keep-alive timeout, the server running.
  bool _AwaitRequest(socket_t sock) const;

  const std::chrono::milliseconds _requestDeadline;
};

#endif
