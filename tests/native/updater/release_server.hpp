#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace updater_test {

// What the server answers for one path.
struct Route {
  Route() = default;
  Route(int status, std::string body, std::optional<std::size_t> cut_after = std::nullopt)
      : status(status), body(std::move(body)), cut_after(cut_after) {}

  int status = 200;
  std::string body;
  // Announce the whole body but send only this many bytes, then hang up.
  std::optional<std::size_t> cut_after;
};

// A plain HTTP/1.1 server on 127.0.0.1 with a port of its own, answering one request per
// connection from a table of routes; unknown paths get 404.
class ReleaseServer {
 public:
  ReleaseServer();
  ~ReleaseServer();
  ReleaseServer(const ReleaseServer&) = delete;
  ReleaseServer& operator=(const ReleaseServer&) = delete;

  std::string url(const std::string& path) const;
  void serve(const std::string& path, Route route);
  // Paths asked for, in order.
  std::vector<std::string> requests() const;

 private:
  void accept_loop();
  void answer(int connection);

  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace updater_test
