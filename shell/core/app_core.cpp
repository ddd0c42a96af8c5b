/*
 * Runs the core that sits between the platform backend and the pages: it keeps the window
 * registry, the event queue and the plugins, and three task queues, one IPC reader, one command
 * thread and a worker pool. A page's message gets its caller on the UI thread and is parsed on the
 * reader. It then goes to a plugin on the UI thread once the authority grants it, or to the app's
 * invoke handler on the command thread; replies return through the UI thread. start must come
 * before run, and the core must already be held by a shared pointer, since most methods capture
 * shared_from_this.
 */
#include "app_core.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "../ipc_message.hpp"
#include "../log_text.hpp"
#include "../plugins/core/app_plugin.hpp"
#include "../plugins/core/event_plugin.hpp"
#include "../plugins/core/window_plugin.hpp"
#include "../plugins/path/path_plugin.hpp"
#include "../redact.hpp"
#include "deep_link_routing.hpp"
#include "ui_call.hpp"

namespace shell::core {
namespace {

std::vector<PluginPtr> shell_plugins() {
  std::vector<PluginPtr> plugins;
  plugins.push_back(std::make_unique<plugins::EventPlugin>());
  plugins.push_back(std::make_unique<plugins::WindowPlugin>());
  plugins.push_back(std::make_unique<plugins::AppPlugin>());
  plugins.push_back(std::make_unique<plugins::PathPlugin>());
  return plugins;
}

}  // namespace

AppCore::AppCore(Context context, std::vector<PluginPtr> plugins, Handlers handlers)
    : context_(std::move(context)),
      handlers_(std::move(handlers)),
      plugins_(shell_plugins(), std::move(plugins)),
      ipc_reader_(std::make_unique<TaskQueue>(1, "shell-ipc")),
      command_thread_(std::make_unique<TaskQueue>(1, "shell-commands")),
      pool_(std::make_unique<TaskQueue>(std::max(2u, std::thread::hardware_concurrency()),
                                        "shell-worker")) {}

AppCore::~AppCore() {
  shutdown();
}

Result<void> AppCore::start(std::unique_ptr<Backend> backend, const AppFolders& folders) {
  backend_ = std::move(backend);
  path_variables_ = acl::path_variables_for(folders);
  // Plugins initialise with the core as their handle and their entries of the config's plugin map;
  // a failure is returned to the caller.
  return plugins_.initialize(shared_from_this(), context_.config.plugins);
}

int AppCore::run() {
  for (const auto& options : context_.config.windows) {
    if (auto window = create_window(options); !window) {
      std::fprintf(stderr, "Failed to setup app: %s\n", window.error().c_str());
      // The configured windows are created before the setup hook runs, so setup can find them by
      // label; any failure ends the run with code 101 before the loop starts.
      return 101;
    }
  }
  windows_opened_ = true;
  if (handlers_.setup) {
    if (auto setup = handlers_.setup(shared_from_this()); !setup) {
      std::fprintf(stderr, "Failed to setup app: %s\n", setup.error().c_str());
      return 101;
    }
  }
  loop_running_ = true;
  // With no live window the loop is skipped and the exit path runs at once.
  if (!windows().empty()) backend_->run_loop();
  loop_running_ = false;
  // From here emit refuses, so nothing is queued for a loop that will not run again.
  loop_ended_ = true;
  if (handlers_.exit) handlers_.exit();
  shutdown();
  if (restart_requested_) {
    std::fflush(stdout);
    // relaunch answers only on failure, so reaching the next line means the restart did not
    // happen.
    auto relaunched = backend_->relaunch();
    std::fprintf(stderr, "[shell] restart failed: %s\n", relaunched.error().c_str());
    return 1;
  }
  return exit_code_;
}

void AppCore::shutdown() {
  // The reader feeds the command thread, which feeds the pool: stop them in that order.
  for (auto* queue : {ipc_reader_.get(), command_thread_.get(), pool_.get()}) {
    // A refusing queue stops the sequence there: the later queues and the plugins are not shut
    // down by this call.
    if (!queue) continue;
    if (auto stopped = queue->shutdown(); !stopped) {
      std::fprintf(stderr, "[shell] shutdown refused: %s\n", stopped.error().c_str());
      return;
    }
  }
  plugins_.shutdown();
}

std::vector<BackendWindowPtr> AppCore::live_windows() const {
  std::lock_guard lock(windows_mutex_);
  std::vector<BackendWindowPtr> all;
  for (const auto& [label, window] : windows_) {
    // Windows the backend already reports dead are skipped, even before window_destroyed removes
    // them.
    if (window->alive()) all.push_back(window);
  }
  return all;
}

WindowPtr AppCore::get_window(const std::string& label) const {
  std::lock_guard lock(windows_mutex_);
  auto it = windows_.find(label);
  if (it == windows_.end() || !it->second->alive()) return nullptr;
  return it->second;
}

std::vector<WindowPtr> AppCore::windows() const {
  auto live = live_windows();
  return {live.begin(), live.end()};
}

Result<WindowPtr> AppCore::create_window(const WindowOptions& options) {
  auto self = shared_from_this();
  return call_on_ui<WindowPtr>(*backend_, [self, options]() -> Result<WindowPtr> {
    // Both checks and the insertion run in the same UI job, so two requests for one label cannot
    // both pass.
    if (options.label.empty()) return make_error("a window needs a label");
    if (self->get_window(options.label)) {
      return make_error("a window with label `" + options.label + "` already exists");
    }
    auto window = self->backend_->create_window(options);
    if (!window) return make_error(window.error());
    std::lock_guard lock(self->windows_mutex_);
    self->windows_[options.label] = *window;
    return WindowPtr(*window);
  });
}

std::optional<Monitor> AppCore::primary_monitor() const {
  auto* backend = backend_.get();
  auto read = call_on_ui<Monitor>(*backend, [backend]() -> Result<Monitor> {
    auto monitor = backend->primary_monitor();
    if (!monitor) return make_error("no monitor");
    return *monitor;
  });
  if (!read) return std::nullopt;
  return *read;
}

Result<void> AppCore::emit(const std::string& event, const nlohmann::json& payload) {
  return emit_to_windows(std::nullopt, event, payload);
}

Result<void> AppCore::emit_to(const std::string& label, const std::string& event,
                              const nlohmann::json& payload) {
  return emit_to_windows(label, event, payload);
}

Result<void> AppCore::emit_to_windows(std::optional<std::string> target, const std::string& event,
                                      const nlohmann::json& payload) {
  if (loop_ended_) return make_error("the application has exited");
  if (events_.queue(std::move(target), event, payload)) {
    auto self = shared_from_this();
    backend_->post_to_ui([self] { self->deliver_events(); });
  }
  return {};
}

// Runs on the UI thread, where evaluate may be called; events are matched against the windows
// alive when it runs, not when they were emitted.
void AppCore::deliver_events() {
  // No lock is held while pages run their listeners.
  for (auto& delivery : events_.take(live_windows())) delivery.window->evaluate(delivery.script);
}

void AppCore::listen(const Caller& caller, const std::string& event) {
  // The page generation ties the listener to the page that asked, not only to its window.
  events_.listen(caller.window_label, caller.page_generation, event);
}

void AppCore::unlisten(const Caller& caller, const std::string& event) {
  events_.unlisten(caller.window_label, caller.page_generation, event);
}

void AppCore::run_on_command_thread(std::function<void()> job) {
  command_thread_->post(std::move(job));
}

void AppCore::spawn(std::function<void()> job) {
  pool_->post(std::move(job));
}

void AppCore::run_on_main(std::function<void()> job) {
  backend_->post_to_ui(std::move(job));
}

void AppCore::activate_menu_item(const std::string& item_id) {
  auto self = shared_from_this();
  backend_->post_to_ui([self, item_id] {
    if (self->handlers_.menu_event) self->handlers_.menu_event(self, item_id);
  });
}

void AppCore::exit(int code) {
  auto self = shared_from_this();
  backend_->post_to_ui([self, code] {
    self->exit_code_ = code;
    // The code is recorded on the UI thread; the loop is asked to quit only while it runs, and run
    // then returns this code.
    if (self->loop_running_) self->backend_->quit_loop();
  });
}

void AppCore::exit_now(int code) {
  shutdown();
  std::fflush(stdout);
  std::fflush(stderr);
  // std::_Exit skips static destructors and atexit handlers, so both streams are flushed by hand
  // first.
  std::_Exit(code);
}

void AppCore::restart() {
  auto self = shared_from_this();
  backend_->post_to_ui([self] {
    self->restart_requested_ = true;
    // The relaunch itself happens in run, after the exit hook and shutdown.
    self->exit_code_ = 0;
    if (self->loop_running_) self->backend_->quit_loop();
  });
}

bool AppCore::is_app_url(std::string_view address) const {
  auto origin = context_.config.asset_scheme + "://localhost/";
  if (address.substr(0, origin.size()) == origin) return true;
#ifdef SHELL_DEV_ORIGINS
  const auto& dev = context_.config.dev_url;
  if (dev && !dev->empty() && address.substr(0, dev->size()) == *dev) return true;
#endif
  return false;
}

std::string AppCore::page_url(const std::string& page) const {
#ifdef SHELL_DEV_ORIGINS
  // The development server is used only when the build allows it and SHELL_DEV_SERVER is set.
  if (context_.config.dev_url && std::getenv("SHELL_DEV_SERVER"))
    return *context_.config.dev_url + page;
#endif
  return context_.config.asset_scheme + "://localhost/" + page;
}

void AppCore::navigation_left_app(const std::string& address) {
  // route_navigation decides whether the address becomes a deep-link event, is opened outside the
  // app or is dropped.
  switch (route_navigation(context_.config, address)) {
    case NavigationRoute::DeepLink:
      // A page that navigates to one of our own deep links (an integration callback opened
      // inside the app) hands it over the way a link from a second start arrives.
      std::printf("Deep link from a page: %s\n", log_safe(redact_url(address)).c_str());
      (void)emit("deep-link-received", address);
      return;
    case NavigationRoute::Outside: {
      auto self = shared_from_this();
      // Opening outside runs on the worker pool, so the UI thread does not wait on the system.
      spawn([self, address] {
        if (auto opened = self->backend_->open_outside(address); !opened) {
          std::fprintf(stderr, "[shell] could not open %s: %s\n",
                       log_safe(redact_url(address)).c_str(), log_safe(opened.error()).c_str());
        }
      });
      return;
    }
    case NavigationRoute::Blocked:
      // An empty address is dropped without a log line.
      if (!address.empty())
        std::fprintf(stderr, "[shell] blocked navigation to %s\n",
                     log_safe(redact_url(address)).c_str());
      return;
  }
}

std::optional<Caller> AppCore::caller_of(const BackendWindow& window) const {
  auto page = window.page_address();
  // Only the address the web view reports counts; a page outside the app gets no caller, and its
  // call is dropped unanswered.
  if (!is_app_url(page)) {
    std::fprintf(stderr, "[shell] refused a call from a page outside the app\n");
    return std::nullopt;
  }
  // The third field is true only for a page of the asset origin and false for one from the
  // development server.
  return Caller{window.label(), page,
                page.rfind(context_.config.asset_scheme + "://localhost/", 0) == 0,
                window.page_generation()};
}

void AppCore::ipc_message(const BackendWindowPtr& window, std::string message) {
  auto caller = caller_of(*window);
  if (!caller) return;
  // Held weakly, so a queued call does not keep a closed window alive.
  std::weak_ptr<BackendWindow> target = window;
  auto self = shared_from_this();
  // The key is read now, on the UI thread, so the message is checked against the page that sent it
  // even if another page commits before the reader gets to it.
  ipc_reader_->post([self, target, caller = std::move(*caller), key = window->ipc_key(),
                     message = std::move(message)] { self->route(target, caller, key, message); });
}

void AppCore::ipc_upload(const BackendWindowPtr& window,
                         std::function<std::optional<std::string>()> read_body) {
  // The caller is taken now, on the UI thread: the page it names is the one that sent it.
  auto caller = caller_of(*window);
  if (!caller) return;
  std::weak_ptr<BackendWindow> target = window;
  auto self = shared_from_this();
  ipc_reader_->post([self, target, caller = std::move(*caller), key = window->ipc_key(),
                     read_body = std::move(read_body)] {
    // read_body blocks here on the reader thread, not on the UI thread.
    auto message = read_body();
    if (!message) {
      std::fprintf(stderr, "[shell] dropped a call whose body could not be read\n");
      return;
    }
    self->route(target, caller, key, *message);
  });
}

void AppCore::route(const std::weak_ptr<BackendWindow>& target, const Caller& caller,
                    const std::string& key, const std::string& message) {
  Result<IpcRequest> request = make_error("malformed IPC message");
  // Nothing from the page may end the app: a message that breaks the parser is dropped.
  try {
    request = parse_ipc_message(message, key);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "[shell] dropped a call: %s\n", log_safe(error.what()).c_str());
    return;
  }
  if (!request) {
    std::fprintf(stderr, "[shell] refused a call: %s\n", request.error().c_str());
    return;
  }

  auto self = shared_from_this();
  auto generation = caller.page_generation;
  auto id = request->id;
  // The reply may be called from any thread; it hops to the UI thread, where evaluate is allowed.
  Invocation::Reply reply = [self, target, generation, id](bool ok, std::string value) {
    self->backend_->post_to_ui([target, generation, id, ok, value = std::move(value)] {
      // Answers to calls of an earlier page must never reach the new one.
      auto window = target.lock();
      if (!window || !window->alive() || window->page_generation() != generation) return;
      window->evaluate(resolve_script(id, ok, value));
    });
  };
  auto call = std::make_shared<Invocation>(request->command, std::move(request->payload), caller,
                                           self, std::move(reply));

  if (auto plugin_command = split_plugin_command(call->command())) {
    auto grant =
        context_.authority->authorize(caller, plugin_command->plugin, plugin_command->command);
    // A refused grant rejects the call with the authority's text, which the page sees.
    if (!grant) return call->reject(grant.error());
    // Plugins answer on the UI thread, where the toolkit's objects live.
    backend_->post_to_ui(
        [self, call, command = std::move(*plugin_command), grant = std::move(*grant)] {
          auto* plugin = self->plugins_.find(command.plugin);
          // A granted command whose plugin is not registered is still rejected, naming the plugin.
          if (!plugin) return call->reject("plugin " + command.plugin + " not found");
          run_handler(*call, [&] { plugin->invoke(command.command, call, grant); });
        });
    return;
  }

  command_thread_->post([self, call] {
    run_handler(*call, [&] {
      // No invoke handler, or one that answers false, gives "Command <name> not found".
      if (!self->handlers_.invoke || !self->handlers_.invoke(call)) {
        call->reject("Command " + call->command() + " not found");
      }
    });
  });
}

void AppCore::window_event(const BackendWindowPtr& window, WindowEventKind kind) {
  if (kind == WindowEventKind::CloseRequested)
    (void)emit_to(window->label(), "shell://close-requested", nullptr);
  if (handlers_.window_event) handlers_.window_event(shared_from_this(), window, WindowEvent{kind});
}

void AppCore::window_destroyed(const std::string& label) {
  bool last = false;
  {
    std::lock_guard lock(windows_mutex_);
    windows_.erase(label);
    // Whether this was the last window is decided under the lock, together with the erase.
    last = windows_.empty();
  }
  events_.forget(label);
  // The loop quits on the last window only once the configured windows were opened and while the
  // loop runs, so a window destroyed before the loop starts does not quit it.
  if (last && windows_opened_ && loop_running_) backend_->quit_loop();
}

}  // namespace shell::core
