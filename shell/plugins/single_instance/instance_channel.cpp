/*
 * Gives each user one primary process per name. The primary is whoever takes a non-blocking flock
 * on a lock file; later processes get a channel without the lock and send one JSON message over a
 * Unix socket beside it. The primary's listen thread polls the listening socket, a wake pipe and
 * up to kMaxClients non-blocking connections. Each connection is read until the peer closes, then
 * parsed and handed to the callback. The destructor writes to the wake pipe and joins the thread
 * before closing any descriptor the thread polls.
 */
#include "instance_channel.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "../../log_text.hpp"

namespace shell::plugins {
namespace fs = std::filesystem;
namespace {

// Upper bound on one message's bytes; a connection that passes it is dropped before it is parsed.
constexpr std::size_t kMaxMessage = 1 << 20;
// A second start writes its message at once and closes: far less than this.
constexpr auto kConnectionDeadline = std::chrono::seconds(2);
// Connections served at once; past that the oldest gives way.
constexpr std::size_t kMaxClients = 16;

// The path must fit in sun_path with its terminating NUL, hence the >= check.
Result<sockaddr_un> socket_address(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  auto text = path.string();
  if (text.size() >= sizeof(address.sun_path)) return make_error("socket path too long: " + text);
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

bool write_all(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    // send may write only part of the data, hence the loop; MSG_NOSIGNAL turns a closed peer into
    // an error return instead of SIGPIPE.
    auto n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

fs::path InstanceChannel::default_folder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
  // With no usable runtime folder, falls back to a per-uid folder under the temp directory so that
  // users do not share sockets.
  return fs::temp_directory_path() / ("shell-instances-" + std::to_string(getuid()));
}

InstanceChannel::InstanceChannel(fs::path socket_path, int lock_fd)
    : socket_path_(std::move(socket_path)), lock_fd_(lock_fd) {}

Result<std::unique_ptr<InstanceChannel>> InstanceChannel::claim(const fs::path& folder,
                                                                const std::string& name) {
  std::error_code error;
  if (!fs::exists(folder)) {
    // Only a folder this call creates is narrowed to 0700; an existing one keeps its mode.
    fs::create_directories(folder, error);
    if (error) return make_error("cannot create " + folder.string() + ": " + error.message());
    ::chmod(folder.c_str(), 0700);
  }
  auto lock_path = folder / (name + ".lock");
  int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return make_error("cannot open " + lock_path.string() + ": " + std::strerror(errno));
  auto socket_path = folder / (name + ".sock");
  // The flock stays held for as long as fd is open and is released when the holder dies, so a
  // crashed primary does not block the next start. A secondary closes the fd and keeps only the
  // socket path.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::unique_ptr<InstanceChannel>(new InstanceChannel(socket_path, -1));
  }
  return std::unique_ptr<InstanceChannel>(new InstanceChannel(socket_path, fd));
}

InstanceChannel::~InstanceChannel() {
  if (thread_.joinable()) {
    char byte = 0;
    // Wakes serve's poll so that the thread leaves its loop and can be joined before its
    // descriptors are closed.
    [[maybe_unused]] auto n = ::write(wake_fd_[1], &byte, 1);
    thread_.join();
  }
  for (int fd : {listen_fd_, wake_fd_[0], wake_fd_[1]}) {
    if (fd >= 0) ::close(fd);
  }
  // Only the primary removes the socket file; a secondary must not delete the primary's socket.
  if (lock_fd_ >= 0) {
    std::error_code ignored;
    fs::remove(socket_path_, ignored);
    ::close(lock_fd_);
  }
}

Result<void> InstanceChannel::send(const InstanceMessage& message) const {
  auto address = socket_address(socket_path_);
  if (!address) return make_error(address.error());
  auto text = instance_message_text(message);
  // The primary may hold the lock but not listen yet: give it a moment.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (;;) {
    // Each attempt gets a fresh socket, and attempts repeat every 50 ms until the deadline passes.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return make_error(std::strerror(errno));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) == 0) {
      bool ok = write_all(fd, text);
      ::close(fd);
      return ok ? Result<void>{} : make_error("the running instance closed the connection");
    }
    ::close(fd);
    if (std::chrono::steady_clock::now() > deadline) {
      return make_error("the running instance does not answer on " + socket_path_.string());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

Result<void> InstanceChannel::listen(std::function<void(InstanceMessage)> on_message) {
  if (!is_primary()) return make_error("only the running instance listens");
  auto address = socket_address(socket_path_);
  if (!address) return make_error(address.error());
  ::unlink(socket_path_.c_str());
  listen_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0) return make_error(std::strerror(errno));
  // A 0177 mask makes the socket file come out 0600, so only this user can connect.
  auto old_mask = ::umask(0177);
  int bound = ::bind(listen_fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un));
  ::umask(old_mask);
  if (bound != 0 || ::listen(listen_fd_, 8) != 0) {
    return make_error("cannot listen on " + socket_path_.string() + ": " + std::strerror(errno));
  }
  // The wake pipe must exist before the thread starts, because serve polls it from its first
  // round.
  if (::pipe2(wake_fd_, O_CLOEXEC) != 0) return make_error(std::strerror(errno));
  on_message_ = std::move(on_message);
  thread_ = std::thread([this] { serve(); });
  return {};
}

void InstanceChannel::serve() {
  struct Client {
    int fd;
    std::string text;
    std::chrono::steady_clock::time_point deadline;
  };
  std::deque<Client> clients;  // oldest first
  auto drop = [&](std::size_t index, const char* why) {
    if (why) std::fprintf(stderr, "[shell] single instance: dropped a connection that %s\n", why);
    ::close(clients[index].fd);
    clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(index));
  };

  for (;;) {
    std::vector<pollfd> fds = {{listen_fd_, POLLIN, 0}, {wake_fd_[0], POLLIN, 0}};
    for (const auto& client : clients) fds.push_back({client.fd, POLLIN, 0});
    // Sleeps until the nearest deadline, or indefinitely when there are no clients. With clients
    // due in 1500 ms and 200 ms, the timeout is 200.
    int timeout = -1;
    auto now = std::chrono::steady_clock::now();
    for (const auto& client : clients) {
      // Rounding up keeps poll from waking just before a deadline and spinning.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(client.deadline - now).count();
      left = std::max<long long>(left, 0);
      if (timeout < 0 || left < timeout) timeout = static_cast<int>(left);
    }
    if (::poll(fds.data(), fds.size(), timeout) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Any event on the wake pipe ends serving, even with clients pending.
    if (fds[1].revents) break;

    // Clients first, by the position they had when polled; erasing from the back keeps
    // the earlier positions valid.
    for (std::size_t i = clients.size(); i-- > 0;) {
      if (!fds[2 + i].revents) continue;
      char buffer[4096];
      ssize_t n;
      // Reads until end-of-file, until the non-blocking socket has no more data (-1), or until the
      // text passes the limit.
      while ((n = ::recv(clients[i].fd, buffer, sizeof(buffer), 0)) > 0 &&
             clients[i].text.size() <= kMaxMessage) {
        clients[i].text.append(buffer, static_cast<std::size_t>(n));
      }
      if (clients[i].text.size() > kMaxMessage) {
        drop(i, "sent more than a message may hold");
      } else if (n == 0) {
        auto text = std::move(clients[i].text);
        drop(i, nullptr);
        deliver(text);
      } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        drop(i, nullptr);
      }
    }
    now = std::chrono::steady_clock::now();
    // Deadlines are checked after reading, so a client that finished just in time is still
    // delivered.
    for (std::size_t i = clients.size(); i-- > 0;) {
      if (clients[i].deadline <= now) drop(i, "did not finish its message in time");
    }

    if (fds[0].revents) {
      // Non-blocking, so that a slow client cannot stall the recv loop above.
      int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) continue;
      ucred peer{};
      socklen_t length = sizeof(peer);
      // Only peers with this process's uid are served; any other connection is closed unread.
      if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
          peer.uid != ::getuid()) {
        ::close(fd);
        continue;
      }
      // The deque is oldest first, so index 0 makes way for the newcomer.
      if (clients.size() == kMaxClients) drop(0, "was crowded out by newer ones");
      clients.push_back({fd, {}, std::chrono::steady_clock::now() + kConnectionDeadline});
    }
  }
  for (const auto& client : clients) ::close(client.fd);
}

// Runs on the listening thread. An exception from the handler is logged and swallowed, so the
// thread keeps serving.
void InstanceChannel::deliver(const std::string& text) {
  auto message = parse_instance_message(text);
  if (!message) {
    std::fprintf(stderr, "[shell] single instance: dropped a message: %s\n",
                 log_safe(message.error()).c_str());
    return;
  }
  if (!on_message_) return;
  try {
    on_message_(std::move(*message));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "[shell] single instance: handling a message failed: %s\n",
                 log_safe(error.what()).c_str());
  }
}

}  // namespace shell::plugins
