#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "recording_desktop.hpp"
#include "shell/acl/path_scope.hpp"
#include "shell/acl/session_paths.hpp"
#include "shell/app_handle.hpp"
#include "shell/context.hpp"
#include "shell/invocation.hpp"
#include "stub_window.hpp"

namespace testing_support {

// A window that records the operations asked of it, in order.
using RecordingWindow = StubWindow<shell::Window>;

// An application without a display: windows record operations, emits and exits are
// written to one log so tests can check their order. Jobs run at once.
class FakeApp : public shell::AppHandle {
 public:
  FakeApp() {
    config_.identifier = "com.example.test";
    config_.version = MURVEL_VERSION;
  }

  // A second call with the same label replaces the earlier window and drops its record. Every
  // window writes into the one shared log.
  void add_window(const std::string& label) {
    windows_[label] = std::make_shared<RecordingWindow>(label, &log);
  }

  const shell::AppConfig& config() const override { return config_; }
  const shell::acl::PathVariables& path_variables() const override { return variables; }
  std::shared_ptr<shell::acl::SessionPaths> session_paths() const override { return session; }
  // Returns null for an unknown label instead of failing, so callers can probe for a window.
  shell::WindowPtr get_window(const std::string& label) const override {
    auto it = windows_.find(label);
    return it == windows_.end() ? nullptr : it->second;
  }
  // The windows come out ordered by label, because the map keeps its keys sorted, and not in the
  // order they were created.
  std::vector<shell::WindowPtr> windows() const override {
    std::vector<shell::WindowPtr> all;
    for (const auto& [label, window] : windows_) all.push_back(window);
    return all;
  }
  // Always succeeds. Only the label of the options is used.
  shell::Result<shell::WindowPtr> create_window(const shell::WindowOptions& options) override {
    add_window(options.label);
    return get_window(options.label);
  }
  std::optional<shell::Monitor> primary_monitor() const override { return std::nullopt; }
  shell::Result<void> emit(const std::string& event, const nlohmann::json& payload) override {
    // A null payload adds nothing to the entry, so an emit without a payload logs as "emit
    // <event>" alone.
    log.push_back("emit " + event + (payload.is_null() ? "" : " " + payload.dump()));
    return {};
  }
  shell::Result<void> emit_to(const std::string& label, const std::string& event,
                              const nlohmann::json& payload) override {
    log.push_back("emit_to " + label + " " + event);
    emitted_to.push_back({label, event, payload});
    return {};
  }
  void listen(const shell::Caller&, const std::string&) override {}
  void unlisten(const shell::Caller&, const std::string&) override {}
  shell::Desktop& desktop() override { return real_desktop ? *real_desktop : desktop_; }
  void run_on_command_thread(std::function<void()> job) override { job(); }
  // The counter lets a test check that work went through spawn rather than running inline. The job
  // still runs before spawn returns.
  void spawn(std::function<void()> job) override {
    ++spawned;
    job();
  }
  void run_on_main(std::function<void()> job) override { job(); }
  void activate_menu_item(const std::string&) override {}
  void exit(int code) override { log.push_back("exit " + std::to_string(code)); }
  // Throws instead of ending the process, so a test can catch ExitNow and read the code.
  [[noreturn]] void exit_now(int code) override { throw ExitNow{code}; }
  void restart() override { log.push_back("restart"); }

  struct ExitNow {
    int code;
  };
  struct Emitted {
    std::string label;
    std::string event;
    nlohmann::json payload;
  };

  std::vector<std::string> log;
  std::vector<Emitted> emitted_to;
  shell::acl::PathVariables variables;
  std::shared_ptr<shell::acl::SessionPaths> session = std::make_shared<shell::acl::SessionPaths>();
  int spawned = 0;
  shell::AppConfig config_;
  RecordingDesktop desktop_;
  // Tests of a backend's desktop put it here.
  shell::Desktop* real_desktop = nullptr;

 private:
  std::map<std::string, shell::WindowPtr> windows_;
};

}  // namespace testing_support
