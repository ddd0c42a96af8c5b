/*
 * Runs an HTTP server on its own thread for updater tests. The constructor binds a loopback socket
 * with port 0 so the system picks a free port, then starts the accept loop. Connections are
 * answered one at a time; each request path is recorded and looked up in the route table under the
 * mutex that `serve` and `requests` also take, so tests may add routes while the thread runs.
 */
#include "release_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace updater_test {

namespace {

void send_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    // A failed or zero-byte send ends silently; MSG_NOSIGNAL keeps a client that hung up from
    // raising SIGPIPE in the test process.
    if (sent <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
}

}  // namespace

ReleaseServer::ReleaseServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // `getsockname` reads back the port the system chose, since `sin_port` was left 0.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("the release server could not listen");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { accept_loop(); });
}

ReleaseServer::~ReleaseServer() {
  // Wakes the blocked accept, which then fails and ends the loop.
  ::shutdown(listener_, SHUT_RDWR);
  thread_.join();
  ::close(listener_);
}

std::string ReleaseServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void ReleaseServer::serve(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

std::vector<std::string> ReleaseServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void ReleaseServer::accept_loop() {
  while (true) {
    int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    answer(connection);
    ::close(connection);
  }
}

void ReleaseServer::answer(int connection) {
  std::string request;
  char buffer[4096];
  // Reading stops at the blank line ending the headers; a request body is ignored, and a client
  // that closes early gets no answer.
  while (request.find("\r\n\r\n") == std::string::npos) {
    ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  // The path is the text between the first two spaces: "GET /latest.json HTTP/1.1" gives
  // "/latest.json", and any query string stays part of it.
  auto start = request.find(' ') + 1;
  std::string path = request.substr(start, request.find(' ', start) - start);

  Route route{404, "not found", std::nullopt};
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(path);
    if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
  }
  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Test\r\n" +
                     "Content-Length: " + std::to_string(route.body.size()) + "\r\n" +
                     "Connection: close\r\n\r\n";
  // A 204 head has no Content-Length header.
  if (route.status == 204) head = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
  send_all(connection, head);
  // With `cut_after` set, a 100-byte body and a value of 10 announce 100 bytes but send 10 before
  // the connection closes; a value beyond the body size sends it whole.
  send_all(connection,
           std::string_view(route.body).substr(0, route.cut_after.value_or(route.body.size())));
}

}  // namespace updater_test
