#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "../../result.hpp"

namespace shell::plugins {

// One running instance per user: the first process holds a lock file and listens on a
// Unix socket beside it; later processes find the lock taken and send it a message.
// Only processes of the same user are heard.
class InstanceChannel {
 public:
  // Takes the lock in `folder` (created 0700 when missing) or learns that another
  // process holds it.
  static Result<std::unique_ptr<InstanceChannel>> claim(const std::filesystem::path& folder,
                                                        const std::string& name);
  ~InstanceChannel();
  InstanceChannel(const InstanceChannel&) = delete;
  InstanceChannel& operator=(const InstanceChannel&) = delete;

  bool is_primary() const { return lock_fd_ >= 0; }

  // Secondary: delivers one message to the primary.
  Result<void> send(const nlohmann::json& message) const;
  // Primary: calls on_message (on the listening thread) for each message received.
  Result<void> listen(std::function<void(nlohmann::json)> on_message);

  // Where instances of `name` meet for this user.
  static std::filesystem::path default_folder();

 private:
  InstanceChannel(std::filesystem::path socket_path, int lock_fd);
  void serve();

  std::filesystem::path socket_path_;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  int wake_fd_[2] = {-1, -1};
  std::function<void(nlohmann::json)> on_message_;
  std::thread thread_;
};

}  // namespace shell::plugins
