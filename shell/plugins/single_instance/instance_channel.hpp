#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../../result.hpp"
#include "instance_message.hpp"

namespace shell::plugins {

// One running instance per user: the first process holds a lock file and listens on a
// Unix socket beside it; later processes find the lock taken and send it a message.
// Only processes of the same user are heard. Every connection has one deadline for its
// whole message and several are served at once, so a slow or idle client cannot hold up
// the next start's hand-over.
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
  Result<void> send(const InstanceMessage& message) const;
  // Primary: calls on_message (on the listening thread) for each well-formed message;
  // others are dropped with a log line.
  Result<void> listen(std::function<void(InstanceMessage)> on_message);

  // Where instances of `name` meet for this user.
  static std::filesystem::path default_folder();

 private:
  InstanceChannel(std::filesystem::path socket_path, int lock_fd);
  void serve();
  void deliver(const std::string& text);

  std::filesystem::path socket_path_;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  int wake_fd_[2] = {-1, -1};
  std::function<void(InstanceMessage)> on_message_;
  std::thread thread_;
};

}  // namespace shell::plugins
