#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace http_test {

// A request as the server read it off the socket.
struct ReceivedRequest {
  std::string method;
  std::string target;  // path and query, as sent
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The value of a field, compared without regard to case; none when absent.
  std::optional<std::string> header(std::string_view name) const;
};

class LoopbackServer;

// One accepted connection, for the handler to answer on as it likes.
class Connection {
 public:
  enum class Held { Released, PeerClosed, Stopped };

  // Writes all of `bytes`; false once the peer is gone.
  bool send(std::string_view bytes);
  // A whole response that closes the connection after it.
  void respond(std::string_view status_line, const std::vector<std::string>& fields,
               std::string_view body);
  // Waits, saying nothing, until the test calls LoopbackServer::release, the peer closes
  // the connection, or the server stops.
  Held hold();
  // Like hold, but reads nothing more either: the peer's unsent bytes stay where they are.
  Held stall();

 private:
  friend class LoopbackServer;
  Connection(int fd, LoopbackServer& server) : fd_(fd), server_(server) {}
  int fd_;
  LoopbackServer& server_;
};

// A scripted HTTP/1.1 server on 127.0.0.1 with a port of its own. Each connection gets
// a thread: one request is read, then the handler answers and the connection closes.
class LoopbackServer {
 public:
  using Handler = std::function<void(const ReceivedRequest&, Connection&)>;

  // The handler is called once `body_bytes` of the body arrived (all of it by default),
  // so it can answer, stall or cut a request in the middle of its body.
  explicit LoopbackServer(Handler handler, std::size_t body_bytes = SIZE_MAX);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::uint16_t port() const { return port_; }
  std::string url(std::string_view target) const;

  // Lets every connection that holds, or will, go on.
  void release();
  std::vector<ReceivedRequest> requests() const;
  int connections() const { return connections_.load(); }

 private:
  friend class Connection;
  void accept_loop();
  void serve(int fd);
  // Waits until `fd` is readable; false when the server stops first.
  bool wait_readable(int fd);

  Handler handler_;
  std::size_t body_bytes_;
  int listener_ = -1;
  // Pipes that become readable, and stay so, once the server stops or is released.
  int stop_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace http_test
