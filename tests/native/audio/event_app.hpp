/*
 * Provides an application handle for audio tests. Every emit, and every emit_to whatever its
 * target, is recorded with its name, payload and arrival time under one mutex, and waiters are
 * woken through a condition variable. Tests read copies through events, payloads and count, or
 * block in wait_for until a predicate over those copies holds. Window, menu and listener calls do
 * nothing, and scheduled jobs run at once on the calling thread.
 */
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../recording_desktop.hpp"
#include "shell/acl/path_scope.hpp"
#include "shell/acl/session_paths.hpp"
#include "shell/app_handle.hpp"
#include "shell/context.hpp"
#include "shell/invocation.hpp"

namespace testing_support {

// An application that only records the events emitted to it, from any thread, as the
// capture threads do. Everything else is inert.
class EventApp final : public shell::AppHandle {
 public:
  struct Event {
    std::string name;
    nlohmann::json payload;
    std::chrono::steady_clock::time_point at;
  };

  // Copies of one event's emissions, in order.
  std::vector<Event> events(const std::string& name) const {
    std::lock_guard lock(mutex_);
    std::vector<Event> out;
    for (const auto& event : events_) {
      if (event.name == name) out.push_back(event);
    }
    return out;
  }

  // Goes through events, so the lock is taken once and released before the payloads are moved out
  // of the copies.
  std::vector<nlohmann::json> payloads(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (auto& event : events(name)) out.push_back(std::move(event.payload));
    return out;
  }

  // Copies every matching payload just to count them. With keep_payloads off, those payloads are
  // null JSON values.
  std::size_t count(const std::string& name) const { return payloads(name).size(); }

  // Waits until `done` holds, looking again on each event and at least every 20 ms, or
  // until the deadline passes.
  bool wait_for(const std::function<bool(const EventApp&)>& done,
                std::chrono::milliseconds deadline = std::chrono::seconds(10)) const {
    auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
      // The predicate runs without the lock held, so it may call events, payloads or count, which
      // take the same non-recursive mutex.
      if (done(*this)) return true;
      auto now = std::chrono::steady_clock::now();
      if (now >= until) return false;
      std::unique_lock lock(mutex_);
      // An event emitted between the check and this wait misses its notify, so the 20 ms bound
      // caps how late such an event is noticed.
      wake_.wait_until(lock, std::min(until, now + std::chrono::milliseconds(20)));
    }
  }

  shell::Result<void> emit(const std::string& event, const nlohmann::json& payload) override {
    {
      std::lock_guard lock(mutex_);
      // The event is pushed under the lock and the notify is sent after the lock is released, so
      // woken waiters can take the lock at once.
      events_.push_back(
          {event, keep_payloads ? payload : nlohmann::json(), std::chrono::steady_clock::now()});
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
  shell::Result<void> emit_to(const std::string&, const std::string& event,
                              const nlohmann::json& payload) override {
    return emit(event, payload);
  }
  void listen(const shell::Caller&, const std::string&) override {}
  void unlisten(const shell::Caller&, const std::string&) override {}
  shell::Desktop& desktop() override { return desktop_; }
  // These jobs run inline, so work scheduled by the code under test has finished before the
  // scheduling call returns.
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
  RecordingDesktop desktop_;
};

}  // namespace testing_support
