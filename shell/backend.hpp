#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_handle.hpp"
#include "desktop.hpp"
#include "result.hpp"
#include "window.hpp"

namespace shell {

struct Context;

// A window as a backend builds it: what pages and commands may do with it, plus what the
// core needs to route a page's calls and answer them.
class BackendWindow : public Window {
 public:
  // Runs a script in the window's page. UI thread only.
  virtual void evaluate(const std::string& script) = 0;
  // The address of the page the web view shows (never what the page claims). UI thread only.
  virtual std::string page_address() const = 0;
  // The key the bridge of the page shown now signs its messages with. UI thread only.
  virtual const std::string& ipc_key() const = 0;
  // Grows by one whenever a new page commits. Any thread.
  virtual std::uint64_t page_generation() const = 0;
  // False once the window is gone. Any thread.
  virtual bool alive() const = 0;
};

using BackendWindowPtr = std::shared_ptr<BackendWindow>;

// The core as a backend's windows see it: the application handle, plus what they report.
// The reports come on the UI thread.
class BackendHost : public AppHandle {
 public:
  virtual const Context& context() const = 0;
  // Scripts every app page gets before its own, after the bridge.
  virtual const std::vector<std::string>& page_scripts() const = 0;
  // Pages of our own origin (and the development server where the build allows it).
  virtual bool is_app_url(std::string_view address) const = 0;
  // Where an app page is loaded from ("index.html" -> "app://localhost/index.html").
  virtual std::string page_url(const std::string& page) const = 0;

  // The page posted a message through the bridge; `message` is the raw text.
  virtual void ipc_message(const BackendWindowPtr& window, std::string message) = 0;
  // The page sent a call too large for a message as the body of a request to
  // kIpcUploadPath. `read_body` answers its text, or none when the transfer failed; it
  // blocks, and is called off the UI thread so the window keeps painting meanwhile.
  virtual void ipc_upload(const BackendWindowPtr& window,
                          std::function<std::optional<std::string>()> read_body) = 0;
  // A page tried to go somewhere that is not the app.
  virtual void navigation_left_app(const std::string& address) = 0;
  virtual void window_event(const BackendWindowPtr& window, WindowEventKind kind) = 0;
  virtual void window_destroyed(const std::string& label) = 0;
};

// The platform's windows and event loop (GTK + WebKitGTK here, WebView2 on Windows). The
// core holds the registry, the routing and the event bus; a backend only does what needs
// the toolkit.
class Backend : public Desktop {
 public:
  // Any thread.
  virtual bool on_ui_thread() const = 0;
  // Queues a job for the UI thread and returns at once. Any thread.
  virtual void post_to_ui(std::function<void()> job) = 0;

  // Builds a window showing `options.page`. UI thread only.
  virtual Result<BackendWindowPtr> create_window(const WindowOptions& options) = 0;

  // Runs the event loop on the calling (main) thread until quit_loop().
  virtual void run_loop() = 0;
  // UI thread only.
  virtual void quit_loop() = 0;

  // Replaces this process with a fresh start of the program, with the same arguments.
  // Answers only when that failed.
  virtual Result<void> relaunch() = 0;
};

}  // namespace shell
