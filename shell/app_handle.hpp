#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "result.hpp"
#include "window.hpp"

namespace shell {

struct AppConfig;
struct Caller;
class Desktop;

namespace acl {
class SessionPaths;
struct PathVariables;
}  // namespace acl

// The running application as commands, plugins and handlers see it. A handle may be
// copied (it is a shared pointer), kept for the life of the process and used from any
// thread unless a method says otherwise.
class AppHandle {
 public:
  virtual ~AppHandle() = default;

  virtual const AppConfig& config() const = 0;

  // What the file-system scope resolves "$TEMP", "$APPDATA", "$DOWNLOAD" and "$DESKTOP"
  // to, fixed once the application is built.
  virtual const acl::PathVariables& path_variables() const = 0;
  // Paths the user picked in a dialog or dropped on a window during this run; they join
  // the file-system scope until the process ends. Shared, so checkers can keep it.
  virtual std::shared_ptr<acl::SessionPaths> session_paths() const = 0;

  // Window registry. Thread-safe.
  virtual WindowPtr get_window(const std::string& label) const = 0;
  virtual std::vector<WindowPtr> windows() const = 0;
  // Builds a window on the UI thread and waits for it.
  virtual Result<WindowPtr> create_window(const WindowOptions& options) = 0;
  virtual std::optional<Monitor> primary_monitor() const = 0;

  // Event bus: delivered on the UI thread to the windows whose page listens to the event
  // (of every window, or of the one with this label). Callable from any thread; never
  // blocks on a page.
  virtual Result<void> emit(const std::string& event, const nlohmann::json& payload) = 0;
  virtual Result<void> emit_to(const std::string& label, const std::string& event,
                               const nlohmann::json& payload) = 0;

  // Listener registry: which window's page listens to which event. A page listens once per
  // handler and unlistens as often; a new page in the window starts with none.
  virtual void listen(const Caller& caller, const std::string& event) = 0;
  virtual void unlisten(const Caller& caller, const std::string& event) = 0;

  // Clipboard, file dialogs, opening links outside. See the methods for their threads.
  virtual Desktop& desktop() = 0;

  // Runs work on the command thread (in order) or the worker pool (concurrently).
  virtual void run_on_command_thread(std::function<void()> job) = 0;
  virtual void spawn(std::function<void()> job) = 0;
  // Runs work on the UI thread; returns at once.
  virtual void run_on_main(std::function<void()> job) = 0;

  // Passes a menu or tray item's id to the menu-event handler on the UI thread.
  virtual void activate_menu_item(const std::string& item_id) = 0;

  // Ends the event loop and the process with this code after an orderly shutdown.
  virtual void exit(int code) = 0;
  // Stops the shell's threads and plugins and ends the process at once, without running the
  // event loop. For a start that hands over to another instance before its loop begins;
  // UI thread only.
  [[noreturn]] virtual void exit_now(int code) = 0;
  // Orderly shutdown, then starts the program again with the same arguments.
  virtual void restart() = 0;
};

using AppPtr = std::shared_ptr<AppHandle>;

}  // namespace shell
