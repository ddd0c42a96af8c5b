/*
 * Declares the GTK application object, which implements AppHandle on top of WebKitGTK. It owns the
 * plugin list, the handlers, one shared WebKit context and its download watcher, a registry of
 * windows keyed by label, and a queue of pending events. The registry and the event queue each
 * have their own mutex because they are reached from command threads as well as the UI thread.
 * Jobs go to one of three places: command_thread_, pool_, or the main loop through run_on_main.
 */
#pragma once

#include <webkit2/webkit2.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../acl/path_scope.hpp"
#include "../acl/session_paths.hpp"
#include "../builder.hpp"
#include "../task_queues.hpp"
#include "web_downloads.hpp"

namespace shell::gtk {

class GtkWebWindow;

// The GTK/WebKitGTK application: window registry, event bus, IPC routing and the
// threads that run commands.
class GtkApp final : public AppHandle, public std::enable_shared_from_this<GtkApp> {
 public:
  GtkApp(Context context, std::vector<PluginPtr> plugins, Handlers handlers, bool automation);
  ~GtkApp() override;

  Result<void> initialize();
  int run_loop();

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
  void run_on_command_thread(std::function<void()> job) override;
  void spawn(std::function<void()> job) override;
  void run_on_main(std::function<void()> job) override;
  void activate_menu_item(const std::string& item_id) override;
  void exit(int code) override;
  [[noreturn]] void exit_now(int code) override;
  void restart() override;

  // Called by windows on the UI thread.
  void handle_ipc(GtkWebWindow& window, const std::string& message);
  void window_event(const std::shared_ptr<GtkWebWindow>& window, WindowEventKind kind);
  void window_destroyed(const std::string& label);
  bool is_app_url(std::string_view uri) const;
  std::string page_url(const std::string& page) const;
  const Context& context() const { return context_; }
  WebKitWebContext* web_context() const { return web_context_; }
  WebDownloads* downloads() const { return downloads_.get(); }
  bool automation() const { return automation_; }
  const std::vector<std::string>& page_scripts() const { return page_scripts_; }
  bool restart_requested() const { return restart_requested_; }
  void open_external(const std::string& url);
  bool is_own_deep_link(std::string_view url) const;

  static bool on_main_thread();

 private:
  // An emitted event held until delivery. target is optional because emit names no window and
  // emit_to names one by label.
  struct PendingEvent {
    std::optional<std::string> target;
    std::string event;
    nlohmann::json payload;
  };

  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession*, gpointer);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer);
  void queue_event(PendingEvent event);
  void deliver_events();
  Result<void> create_configured_windows();
  void shutdown();

  Context context_;
  std::vector<PluginPtr> plugins_;
  // Non-owning pointers, so an entry stays valid only while plugins_ still holds its plugin.
  std::map<std::string, Plugin*> plugins_by_name_;
  Handlers handlers_;
  bool automation_;
  std::vector<std::string> page_scripts_;

  WebKitWebContext* web_context_ = nullptr;
  std::unique_ptr<WebDownloads> downloads_;

  acl::PathVariables path_variables_;
  // Created with the object, so session_paths() hands out a live shared instance from the start.
  std::shared_ptr<acl::SessionPaths> session_paths_ = std::make_shared<acl::SessionPaths>();

  // mutable so the const lookups get_window and windows can still lock it.
  mutable std::mutex windows_mutex_;
  std::map<std::string, std::shared_ptr<GtkWebWindow>> windows_;

  std::mutex events_mutex_;
  std::vector<PendingEvent> events_;
  bool delivery_scheduled_ = false;
  // Atomic so event ids can be taken from any thread without holding events_mutex_. Ids start at
  // 1.
  std::atomic<std::uint64_t> next_event_id_{1};

  std::unique_ptr<TaskQueue> command_thread_;
  std::unique_ptr<TaskQueue> pool_;

  // These two are atomic because other threads can read them. The plain fields below carry no such
  // guarantee.
  std::atomic<bool> loop_running_{false};
  std::atomic<bool> loop_ended_{false};
  bool windows_opened_ = false;
  int exit_code_ = 0;
  bool restart_requested_ = false;
};

}  // namespace shell::gtk
