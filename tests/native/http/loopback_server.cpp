/*
 * Runs a scripted HTTP server on the loopback interface. The constructor binds a port the kernel
 * picks and starts an accepting thread, which gives each accepted socket its own worker thread
 * running serve. serve reads the head and up to body_bytes_ of the body, stores a copy of the
 * parsed request under mutex_, then passes a Connection to the handler. A byte written to stop_
 * ends every poll the server makes, and a byte written to release_ lets hold and stall return.
 */
#include "loopback_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace http_test {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Any returned event counts, so a hangup or an error on the descriptor wakes a waiter just as
// incoming data does.
bool readable(const pollfd& entry) {
  return entry.revents != 0;
}

}  // namespace

// Both sides are lowercased on each comparison; when a field appears more than once, the first one
// in arrival order wins.
std::optional<std::string> ReceivedRequest::header(std::string_view name) const {
  for (const auto& [field, value] : headers) {
    if (lower(field) == lower(name)) return value;
  }
  return std::nullopt;
}

// Loops because send may take only part of the buffer. MSG_NOSIGNAL makes a closed peer give an
// error return instead of a SIGPIPE that would end the test process.
bool Connection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    auto sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Content-Length always comes from the body size and Connection: close is always added, so passing
// either in fields sends it twice; a status_line of "200 OK" gives "HTTP/1.1 200 OK".
void Connection::respond(std::string_view status_line, const std::vector<std::string>& fields,
                         std::string_view body) {
  std::string message = "HTTP/1.1 " + std::string(status_line) + "\r\n";
  for (const auto& field : fields) message += field + "\r\n";
  message += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  message += body;
  send(message);
}

Connection::Held Connection::hold() {
  // Incoming bytes are read and dropped so the peer never blocks on a full buffer. The stop pipe
  // is checked before the release pipe, so when both are readable the result is Stopped.
  for (;;) {
    pollfd entries[] = {
        {fd_, POLLIN, 0}, {server_.stop_[0], POLLIN, 0}, {server_.release_[0], POLLIN, 0}};
    if (::poll(entries, 3, -1) < 0) return Held::Stopped;
    if (readable(entries[1])) return Held::Stopped;
    if (readable(entries[2])) return Held::Released;
    char scratch[4096];
    if (::recv(fd_, scratch, sizeof scratch, 0) <= 0) return Held::PeerClosed;
  }
}

Connection::Held Connection::stall() {
  // The connection's socket is not polled at all, so neither more data nor a close by the peer
  // ends this wait.
  pollfd entries[] = {{server_.stop_[0], POLLIN, 0}, {server_.release_[0], POLLIN, 0}};
  if (::poll(entries, 2, -1) < 0 || readable(entries[0])) return Held::Stopped;
  return Held::Released;
}

LoopbackServer::LoopbackServer(Handler handler, std::size_t body_bytes)
    : handler_(std::move(handler)), body_bytes_(body_bytes) {
  if (::pipe(stop_) != 0 || ::pipe(release_) != 0) throw std::runtime_error("pipe failed");
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port stays 0, so the kernel picks a free port, and getsockname reads back the one it
  // chose.
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("the test server could not listen");
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { accept_loop(); });
}

LoopbackServer::~LoopbackServer() {
  (void)::write(stop_[1], "x", 1);
  acceptor_.join();
  // The acceptor is joined first, so no worker is added after the list is taken. Workers are then
  // joined outside the lock because serve locks mutex_ to store its request.
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& worker : workers) worker.join();
  for (int fd : {listener_, stop_[0], stop_[1], release_[0], release_[1]}) ::close(fd);
}

std::string LoopbackServer::url(std::string_view target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

void LoopbackServer::release() {
  (void)::write(release_[1], "x", 1);
}

std::vector<ReceivedRequest> LoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool LoopbackServer::wait_readable(int fd) {
  pollfd entries[] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
  return ::poll(entries, 2, -1) > 0 && !readable(entries[1]);
}

void LoopbackServer::accept_loop() {
  while (wait_readable(listener_)) {
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, fd] { serve(fd); });
  }
}

void LoopbackServer::serve(int fd) {
  std::string received;
  std::size_t head_end = std::string::npos;
  ReceivedRequest request;
  std::size_t body_length = 0;
  char buffer[65536];
  for (;;) {
    // Checked before each read, so a head and body that arrive in one chunk end the loop without
    // waiting for more; with head_end 40 and a body length of 5, 49 bytes are needed.
    if (head_end != std::string::npos && received.size() >= head_end + 4 + body_length) break;
    if (!wait_readable(fd)) return (void)::close(fd);
    auto count = ::recv(fd, buffer, sizeof buffer, 0);
    if (count <= 0) return (void)::close(fd);
    received.append(buffer, static_cast<std::size_t>(count));
    if (head_end != std::string::npos ||
        (head_end = received.find("\r\n\r\n")) == std::string::npos)
      continue;

    std::string_view head(received.data(), head_end);
    auto line_end = head.find("\r\n");
    auto request_line = head.substr(0, line_end);
    auto first_space = request_line.find(' ');
    // rfind takes the last space: for "GET /x?q=1 HTTP/1.1" the spaces are at 3 and 10, and the
    // target is the 6 bytes "/x?q=1".
    auto second_space = request_line.rfind(' ');
    request.method = std::string(request_line.substr(0, first_space));
    request.target =
        std::string(request_line.substr(first_space + 1, second_space - first_space - 1));
    // Each header line starts two bytes past the previous CRLF. The head stops before the blank
    // line, so the last line has no CRLF and runs to the end of head.
    while (line_end != std::string_view::npos) {
      auto start = line_end + 2;
      line_end = head.find("\r\n", start);
      auto line =
          head.substr(start, line_end == std::string_view::npos ? head.npos : line_end - start);
      auto colon = line.find(':');
      if (colon == std::string_view::npos) continue;
      auto value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    // Capped by body_bytes_: with Content-Length 10 and body_bytes_ 4, the loop stops after 4 body
    // bytes and the other 6 stay unread in the socket.
    if (auto length = request.header("content-length"))
      body_length = std::min<std::size_t>(std::stoul(*length), body_bytes_);
  }
  request.body = received.substr(head_end + 4, body_length);
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  // The request is stored before the handler runs, so requests() shows it even while the handler
  // holds.
  Connection connection(fd, *this);
  handler_(request, connection);
  ::close(fd);
}

}  // namespace http_test
