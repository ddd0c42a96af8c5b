#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_handle.hpp"
#include "context.hpp"
#include "invocation.hpp"
#include "plugin.hpp"
#include "result.hpp"
#include "window.hpp"

namespace shell {

// The application's own commands: answer the call (now or later) and return true, or
// return false for a name it does not know. Runs on the command thread.
using InvokeHandler = std::function<bool(const InvocationPtr&)>;
using SetupHook = std::function<Result<void>(const AppPtr&)>;
// Both run on the UI thread.
using WindowEventHandler = std::function<void(const AppPtr&, const WindowPtr&, const WindowEvent&)>;
using MenuEventHandler = std::function<void(const AppPtr&, const std::string& item_id)>;
// Runs on the UI thread once the event loop has ended, before the shell stops its threads
// and plugins and the process returns or restarts: the app stops what it started.
using ExitHook = std::function<void()>;

struct Handlers {
  InvokeHandler invoke;
  SetupHook setup;
  WindowEventHandler window_event;
  MenuEventHandler menu_event;
  ExitHook exit;
};

// A built application, ready to run its event loop.
class Application {
 public:
  virtual ~Application() = default;
  virtual AppPtr handle() = 0;
  // Runs the event loop on the calling (main) thread until the application exits;
  // returns the exit code. Failures of the setup end the process as fatal errors.
  virtual int run() = 0;
};

class Builder {
 public:
  // A plugin registered under a name that already exists replaces the earlier one.
  Builder& plugin(PluginPtr plugin);
  Builder& invoke_handler(InvokeHandler handler);
  Builder& setup(SetupHook hook);
  Builder& on_window_event(WindowEventHandler handler);
  Builder& on_menu_event(MenuEventHandler handler);
  Builder& on_exit(ExitHook hook);

  const std::vector<PluginPtr>& plugins() const { return plugins_; }

  // Creates the backend and initialises the plugins in registration order.
  Result<std::unique_ptr<Application>> build(Context context) &&;

 private:
  std::vector<PluginPtr> plugins_;
  Handlers handlers_;
};

// Implemented by the platform backend (GTK on Linux).
Result<std::unique_ptr<Application>> create_application(Context context,
                                                        std::vector<PluginPtr> plugins,
                                                        Handlers handlers);

}  // namespace shell
