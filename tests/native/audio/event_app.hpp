#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shell/acl/path_scope.hpp"
#include "shell/acl/session_paths.hpp"
#include "shell/app_handle.hpp"
#include "shell/context.hpp"

namespace testing_support {

// An application that only records the events emitted to it, from any thread, as the
// capture threads do. Everything else is inert.
class EventApp final : public shell::AppHandle {
 public:
  struct Event {
    std::string name;
    nlohmann::json payload;
  };

  // Copies of the payloads of one event, in emission order.
  std::vector<nlohmann::json> payloads(const std::string& name) const {
    std::lock_guard lock(mutex_);
    std::vector<nlohmann::json> out;
    for (const auto& event : events_) {
      if (event.name == name) out.push_back(event.payload);
    }
    return out;
  }

  std::size_t count(const std::string& name) const { return payloads(name).size(); }

  // Waits until `done` holds for the recorded events, or the deadline passes.
  bool wait_for(const std::function<bool(const EventApp&)>& done,
                std::chrono::milliseconds deadline = std::chrono::seconds(10)) const {
    auto until = std::chrono::steady_clock::now() + deadline;
    std::unique_lock lock(mutex_);
    for (;;) {
      lock.unlock();
      if (done(*this)) return true;
      lock.lock();
      if (wake_.wait_until(lock, until) == std::cv_status::timeout) {
        lock.unlock();
        return done(*this);
      }
    }
  }

  shell::Result<void> emit(const std::string& event, const nlohmann::json& payload) override {
    {
      std::lock_guard lock(mutex_);
      if (keep_payloads) events_.push_back({event, payload});
      else events_.push_back({event, nullptr});
    }
    wake_.notify_all();
    return {};
  }

  // The benchmark keeps names only, so memory stays flat.
  bool keep_payloads = true;

  const shell::AppConfig& config() const override { return config_; }
  const shell::acl::PathVariables& path_variables() const override { return variables_; }
  std::shared_ptr<shell::acl::SessionPaths> session_paths() const override { return nullptr; }
  shell::WindowPtr get_window(const std::string&) const override { return nullptr; }
  std::vector<shell::WindowPtr> windows() const override { return {}; }
  shell::Result<shell::WindowPtr> create_window(const shell::WindowOptions&) override {
    return shell::make_error("no windows here");
  }
  std::optional<shell::Monitor> primary_monitor() const override { return std::nullopt; }
  shell::Result<void> emit_to(const std::string&, const std::string& event, const nlohmann::json& payload) override {
    return emit(event, payload);
  }
  void run_on_command_thread(std::function<void()> job) override { job(); }
  void spawn(std::function<void()> job) override { job(); }
  void run_on_main(std::function<void()> job) override { job(); }
  void activate_menu_item(const std::string&) override {}
  void exit(int) override {}
  [[noreturn]] void exit_now(int code) override { std::exit(code); }
  void restart() override {}

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable wake_;
  std::vector<Event> events_;
  shell::AppConfig config_;
  shell::acl::PathVariables variables_;
};

}  // namespace testing_support
