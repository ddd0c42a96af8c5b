#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../acl/path_scope.hpp"
#include "../acl/session_paths.hpp"
#include "../app_folders.hpp"
#include "../backend.hpp"
#include "../builder.hpp"
#include "../task_queues.hpp"
#include "event_hub.hpp"
#include "plugin_registry.hpp"

namespace shell::core {

// The platform-neutral application: window registry, plugin registry, the routing of a
// page's calls with the capability check, the event bus, deep links and restart. What
// needs the toolkit is the backend's; a WebView2 backend is a new Backend, not a new core.
class AppCore final : public BackendHost, public std::enable_shared_from_this<AppCore> {
 public:
  AppCore(Context context, std::vector<PluginPtr> plugins, Handlers handlers);
  ~AppCore() override;

  // Takes the backend (built with this core as its host) and initialises the plugins.
  // Main thread, once.
  Result<void> start(std::unique_ptr<Backend> backend, const AppFolders& folders);
  // Opens the configured windows, runs the setup handler and the event loop, then shuts
  // down; relaunches the program when a restart was asked for. Answers the exit code.
  int run();

  // AppHandle
  const AppConfig& config() const override { return context_.config; }
  const acl::PathVariables& path_variables() const override { return path_variables_; }
  std::shared_ptr<acl::SessionPaths> session_paths() const override { return session_paths_; }
  WindowPtr get_window(const std::string& label) const override;
  std::vector<WindowPtr> windows() const override;
  Result<WindowPtr> create_window(const WindowOptions& options) override;
  std::optional<Monitor> primary_monitor() const override;
  Result<void> emit(const std::string& event, const nlohmann::json& payload) override;
  Result<void> emit_to(const std::string& label, const std::string& event,
                       const nlohmann::json& payload) override;
  void listen(const Caller& caller, const std::string& event) override;
  void unlisten(const Caller& caller, const std::string& event) override;
  Desktop& desktop() override { return *backend_; }
  void run_on_command_thread(std::function<void()> job) override;
  void spawn(std::function<void()> job) override;
  void run_on_main(std::function<void()> job) override;
  void activate_menu_item(const std::string& item_id) override;
  void exit(int code) override;
  [[noreturn]] void exit_now(int code) override;
  void restart() override;

  // BackendHost
  const Context& context() const override { return context_; }
  const std::vector<std::string>& page_scripts() const override { return plugins_.page_scripts(); }
  bool is_app_url(std::string_view address) const override;
  std::string page_url(const std::string& page) const override;
  void ipc_message(const BackendWindowPtr& window, std::string message) override;
  void ipc_upload(const BackendWindowPtr& window,
                  std::function<std::optional<std::string>()> read_body) override;
  void navigation_left_app(const std::string& address) override;
  void window_event(const BackendWindowPtr& window, WindowEventKind kind) override;
  void window_destroyed(const std::string& label) override;

#ifdef SHELL_TEST_HOOKS
  const EventHub& events() const {
    return events_;
  }
#endif

 private:
  // Who is calling, as the window says on the UI thread; none for a page outside the app.
  std::optional<Caller> caller_of(const BackendWindow& window) const;
  void route(const std::weak_ptr<BackendWindow>& target, const Caller& caller,
             const std::string& key, const std::string& message);
  Result<void> emit_to_windows(std::optional<std::string> target, const std::string& event,
                               const nlohmann::json& payload);
  void deliver_events();
  std::vector<BackendWindowPtr> live_windows() const;
  void shutdown();

  Context context_;
  Handlers handlers_;
  PluginRegistry plugins_;
  std::unique_ptr<Backend> backend_;

  acl::PathVariables path_variables_;
  std::shared_ptr<acl::SessionPaths> session_paths_ = std::make_shared<acl::SessionPaths>();

  mutable std::mutex windows_mutex_;
  std::map<std::string, BackendWindowPtr> windows_;
  EventHub events_;

  // Parses the pages' messages in arrival order, away from the UI thread, so a large
  // argument never stops the windows from painting.
  std::unique_ptr<TaskQueue> ipc_reader_;
  std::unique_ptr<TaskQueue> command_thread_;
  std::unique_ptr<TaskQueue> pool_;

  std::atomic<bool> loop_running_{false};
  std::atomic<bool> loop_ended_{false};
  bool windows_opened_ = false;
  int exit_code_ = 0;
  bool restart_requested_ = false;
};

// The application the builder hands out, around a started core.
class CoreApplication final : public Application {
 public:
  explicit CoreApplication(std::shared_ptr<AppCore> core) : core_(std::move(core)) {}
  AppPtr handle() override { return core_; }
  int run() override { return core_->run(); }

 private:
  std::shared_ptr<AppCore> core_;
};

}  // namespace shell::core
