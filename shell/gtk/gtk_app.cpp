/*
 * GtkApp runs the shell on GTK and WebKitGTK. It merges built-in and app plugins, owns one web
 * context shared by all windows, keeps the window table, and routes page calls either to plugins
 * or to the app's invoke handler. Work crosses threads by three routes: a one-thread command
 * queue, a worker pool, and post_to_main for anything that touches GTK. Events emitted from any
 * thread are batched under a mutex and delivered in one main-thread pass. The expected order is
 * initialize, then run_loop, which opens the configured windows, runs setup and spins gtk_main,
 * then calls the exit handler and shuts down.
 */
#include "gtk_app.hpp"

#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "../app_folders.hpp"
#include "../ipc_message.hpp"
#include "../linux/process_args.hpp"
#include "../log_text.hpp"
#include "../plugins/core/app_plugin.hpp"
#include "../plugins/core/event_plugin.hpp"
#include "../plugins/core/window_plugin.hpp"
#include "../plugins/opener/launch_uri.hpp"
#include "../plugins/path/path_plugin.hpp"
#include "../redact.hpp"
#include "asset_scheme.hpp"
#include "gtk_window.hpp"
#include "main_thread.hpp"

namespace shell::gtk {
namespace {

void set_default_window_icon(const Icon& icon) {
  // The pixel data must be tightly packed RGBA; a 32×32 icon needs exactly 4096 bytes, and
  // anything else leaves the default icon unchanged.
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height * 4) {
    return;
  }
  auto* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  // Has alpha, 8 bits per sample, and a row stride of width*4, matching the packed layout checked
  // above.
  auto* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, icon.width,
                                           icon.height, icon.width * 4);
  g_bytes_unref(bytes);
  gtk_window_set_default_icon(pixbuf);
  g_object_unref(pixbuf);
}

}  // namespace

GtkApp::GtkApp(Context context, std::vector<PluginPtr> plugins, Handlers handlers, bool automation)
    : context_(std::move(context)), handlers_(std::move(handlers)), automation_(automation) {
  // The shell's own plugins come first; an app plugin with the same name replaces one.
  std::vector<PluginPtr> all;
  all.push_back(std::make_unique<plugins::EventPlugin>());
  all.push_back(std::make_unique<plugins::WindowPlugin>());
  all.push_back(std::make_unique<plugins::AppPlugin>());
  all.push_back(std::make_unique<plugins::PathPlugin>());
  // A plugin is replaced by erasing it and appending the new one, so an app plugin named like a
  // built-in moves to the end of the order.
  for (auto& plugin : plugins) {
    auto name = plugin->name();
    std::erase_if(all, [&](const PluginPtr& existing) { return existing->name() == name; });
    all.push_back(std::move(plugin));
  }
  plugins_ = std::move(all);
  for (auto& plugin : plugins_) {
    // plugins_by_name_ holds raw pointers into plugins_; shutdown clears the two together.
    plugins_by_name_[plugin->name()] = plugin.get();
    for (auto& script : plugin->page_scripts()) page_scripts_.push_back(std::move(script));
  }
  // One thread keeps app commands running one at a time in posting order.
  command_thread_ = std::make_unique<TaskQueue>(1, "shell-commands");
  // hardware_concurrency may report 0, so the pool never drops below two threads.
  pool_ = std::make_unique<TaskQueue>(std::max(2u, std::thread::hardware_concurrency()),
                                      "shell-worker");
}

GtkApp::~GtkApp() {
  // When run_loop has already shut down, plugins_ is empty by now, so no plugin is shut down a
  // second time.
  shutdown();
}

bool GtkApp::on_main_thread() {
  return is_main_thread();
}

// WebDriver drives the main window's web view.
void GtkApp::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                   gpointer data) {
  auto* app = static_cast<GtkApp*>(data);
  auto* info = webkit_application_info_new();
  webkit_application_info_set_name(info, app->config().product_name.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  // Parts that do not parse stay 0: "1.4" gives 1.4.0, and "1.2.3-beta" gives 1.2.3.
  std::sscanf(app->config().version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&GtkApp::on_automation_create_view),
                   data);
}

WebKitWebView* GtkApp::on_automation_create_view(WebKitAutomationSession*, gpointer data) {
  auto* app = static_cast<GtkApp*>(data);
  // Yields nullptr when no live window is labelled "main" or it is not a GtkWebWindow.
  auto main = std::dynamic_pointer_cast<GtkWebWindow>(app->get_window("main"));
  return main ? main->web_view() : nullptr;
}

Result<void> GtkApp::initialize() {
  auto folders = resolve_app_folders(context_.config.identifier);
  if (!folders) return make_error(folders.error());
  path_variables_ = acl::path_variables_for(*folders);
  auto data_dir = (folders->data / "webview").string();
  auto cache_dir = (folders->cache / "webview").string();
  // One context for every window, with persistent storage, so localStorage and
  // IndexedDB are shared between windows and survive a restart.
  auto* data_manager = webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr);
  web_context_ = webkit_web_context_new_with_website_data_manager(data_manager);
  g_object_unref(data_manager);
  webkit_web_context_set_cache_model(web_context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  register_asset_scheme(*this);
  downloads_ = std::make_unique<WebDownloads>(
      web_context_, folders->downloads, [this](std::string_view uri) { return is_app_url(uri); });
  set_default_window_icon(context_.default_window_icon);

  if (automation_) {
    webkit_web_context_set_automation_allowed(web_context_, TRUE);
    g_signal_connect(web_context_, "automation-started", G_CALLBACK(&GtkApp::on_automation_started),
                     this);
  }

  // Plugins initialise in plugins_ order, built-ins first, each with its config entry or null. The
  // first failure stops the loop and names the plugin. shared_from_this requires the GtkApp to be
  // owned by a shared_ptr already.
  for (auto& plugin : plugins_) {
    auto settings = context_.config.plugins.find(plugin->name());
    auto result = plugin->initialize(shared_from_this(), settings == context_.config.plugins.end()
                                                             ? nlohmann::json(nullptr)
                                                             : settings->second);
    if (!result) return make_error("plugin " + plugin->name() + ": " + result.error());
  }
  return {};
}

int GtkApp::run_loop() {
  if (auto created = create_configured_windows(); !created) {
    std::fprintf(stderr, "Failed to setup app: %s\n", created.error().c_str());
    // Both window creation and the setup handler report failure with exit code 101 before the loop
    // starts.
    return 101;
  }
  if (handlers_.setup) {
    if (auto setup = handlers_.setup(shared_from_this()); !setup) {
      std::fprintf(stderr, "Failed to setup app: %s\n", setup.error().c_str());
      return 101;
    }
  }
  loop_running_ = true;
  // With no windows open the loop is skipped and the exit handler runs at once. loop_running_
  // tells exit, restart and window_destroyed whether gtk_main_quit may be called.
  if (!windows().empty()) gtk_main();
  loop_running_ = false;
  // From here emit and emit_to refuse new events.
  loop_ended_ = true;
  if (handlers_.exit) handlers_.exit();
  shutdown();
  return exit_code_;
}

Result<void> GtkApp::create_configured_windows() {
  for (const auto& options : context_.config.windows) {
    auto window = create_window(options);
    if (!window) return make_error(window.error());
  }
  // Set only after every configured window exists, so window_destroyed cannot end the loop while
  // they are still being opened.
  windows_opened_ = true;
  return {};
}

void GtkApp::shutdown() {
  // The queues stop first so no command or pool job runs while plugins tear down. If a queue
  // refuses, plugins are left running.
  for (auto* queue : {command_thread_.get(), pool_.get()}) {
    if (!queue) continue;
    if (auto stopped = queue->shutdown(); !stopped) {
      std::fprintf(stderr, "[shell] shutdown refused: %s\n", stopped.error().c_str());
      return;
    }
  }
  // Plugins shut down in reverse order of initialisation.
  for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) (*it)->shutdown();
  plugins_.clear();
  plugins_by_name_.clear();
}

WindowPtr GtkApp::get_window(const std::string& label) const {
  std::lock_guard lock(windows_mutex_);
  auto it = windows_.find(label);
  // A window that is no longer alive counts as absent, even while it is still in the table.
  if (it == windows_.end() || !it->second->alive()) return nullptr;
  return it->second;
}

std::vector<WindowPtr> GtkApp::windows() const {
  std::lock_guard lock(windows_mutex_);
  std::vector<WindowPtr> all;
  for (const auto& [label, window] : windows_) {
    if (window->alive()) all.push_back(window);
  }
  return all;
}

Result<WindowPtr> GtkApp::create_window(const WindowOptions& options) {
  auto self = shared_from_this();
  // The label check and the insertion both run on the main thread, so two creations with the same
  // label cannot both pass the check.
  return call_on_main<WindowPtr>([self, options]() -> Result<WindowPtr> {
    if (options.label.empty()) return make_error("a window needs a label");
    if (self->get_window(options.label)) {
      return make_error("a window with label `" + options.label + "` already exists");
    }
    auto window = GtkWebWindow::create(self, options);
    {
      // windows_ is also read from other threads through get_window and windows, hence the lock.
      std::lock_guard lock(self->windows_mutex_);
      self->windows_[options.label] = window;
    }
    return WindowPtr(window);
  });
}

std::optional<Monitor> GtkApp::primary_monitor() const {
  auto read = call_on_main<Monitor>([]() -> Result<Monitor> {
    auto* display = gdk_display_get_default();
    auto* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    // Falls back to the first monitor when the display names no primary one.
    if (!monitor && display && gdk_display_get_n_monitors(display) > 0) {
      monitor = gdk_display_get_monitor(display, 0);
    }
    if (!monitor) return make_error("no monitor");
    GdkRectangle geometry{};
    gdk_monitor_get_geometry(monitor, &geometry);
    int scale = gdk_monitor_get_scale_factor(monitor);
    const char* model = gdk_monitor_get_model(monitor);
    // GDK geometry is in logical pixels; multiplying by the scale factor gives physical ones. A
    // 1920×1080 monitor at scale 2 reports 3840×2160.
    return Monitor{model ? model : "", PhysicalPosition{geometry.x * scale, geometry.y * scale},
                   PhysicalSize{static_cast<unsigned>(geometry.width * scale),
                                static_cast<unsigned>(geometry.height * scale)},
                   static_cast<double>(scale)};
  });
  // Any failure, including having no display, comes back as nullopt.
  if (!read) return std::nullopt;
  return *read;
}

Result<void> GtkApp::emit(const std::string& event, const nlohmann::json& payload) {
  if (loop_ended_) return make_error("the application has exited");
  // Before the loop starts, events queue up and are delivered once the main thread runs the posted
  // delivery.
  queue_event({std::nullopt, event, payload});
  return {};
}

Result<void> GtkApp::emit_to(const std::string& label, const std::string& event,
                             const nlohmann::json& payload) {
  if (loop_ended_) return make_error("the application has exited");
  queue_event({label, event, payload});
  return {};
}

void GtkApp::queue_event(PendingEvent event) {
  bool schedule = false;
  {
    std::lock_guard lock(events_mutex_);
    events_.push_back(std::move(event));
    // Only the first event since the last delivery posts a delivery pass. Three emits before the
    // main thread gets to it give one pass carrying all three.
    schedule = !delivery_scheduled_;
    delivery_scheduled_ = true;
  }
  if (schedule) {
    auto self = shared_from_this();
    post_to_main([self] { self->deliver_events(); });
  }
}

void GtkApp::deliver_events() {
  std::vector<PendingEvent> batch;
  {
    std::lock_guard lock(events_mutex_);
    batch.swap(events_);
    // Clearing the flag under the same lock as the swap means an emit that arrives during delivery
    // posts a fresh pass.
    delivery_scheduled_ = false;
  }
  // No lock is held while pages run their listeners.
  auto targets = windows();
  for (const auto& event : batch) {
    // Each event gets one id shared by every window it reaches; ids rise in the order events were
    // queued.
    auto script = event_script(event.event, next_event_id_++, event.payload);
    for (const auto& window : targets) {
      // An event with a target reaches only the window with that label; one without reaches every
      // live window.
      if (event.target && window->label() != *event.target) continue;
      std::static_pointer_cast<GtkWebWindow>(window)->evaluate(script);
    }
  }
}

void GtkApp::run_on_command_thread(std::function<void()> job) {
  command_thread_->post(std::move(job));
}

void GtkApp::spawn(std::function<void()> job) {
  pool_->post(std::move(job));
}

void GtkApp::run_on_main(std::function<void()> job) {
  post_to_main(std::move(job));
}

void GtkApp::activate_menu_item(const std::string& item_id) {
  auto self = shared_from_this();
  post_to_main([self, item_id] {
    // The menu handler always runs on the main thread, whatever thread activated the item.
    if (self->handlers_.menu_event) self->handlers_.menu_event(self, item_id);
  });
}

void GtkApp::exit(int code) {
  auto self = shared_from_this();
  post_to_main([self, code] {
    self->exit_code_ = code;
    // When the loop is not running, only the exit code is recorded.
    if (self->loop_running_) gtk_main_quit();
  });
}

void GtkApp::exit_now(int code) {
  // Skips the exit handler and the loop's end entirely. Streams are flushed by hand because _Exit
  // does not flush them.
  shutdown();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}

void GtkApp::restart() {
  auto self = shared_from_this();
  post_to_main([self] {
    // The flag is read by GtkApplication::run once run_loop returns.
    self->restart_requested_ = true;
    self->exit_code_ = 0;
    if (self->loop_running_) gtk_main_quit();
  });
}

bool GtkApp::is_app_url(std::string_view uri) const {
  auto origin = context_.config.asset_scheme + "://localhost/";
  if (uri.substr(0, origin.size()) == origin) return true;
#ifdef SHELL_DEV_ORIGINS
  // The dev-server origin counts only in builds compiled with SHELL_DEV_ORIGINS, and only when a
  // non-empty dev_url is configured.
  if (context_.config.dev_url && !context_.config.dev_url->empty() &&
      uri.substr(0, context_.config.dev_url->size()) == *context_.config.dev_url) {
    return true;
  }
#endif
  return false;
}

std::string GtkApp::page_url(const std::string& page) const {
#ifdef SHELL_DEV_ORIGINS
  // The dev server is used only when dev_url is set and SHELL_DEV_SERVER is present in the
  // environment.
  if (context_.config.dev_url && process_env("SHELL_DEV_SERVER"))
    return *context_.config.dev_url + page;
#endif
  return context_.config.asset_scheme + "://localhost/" + page;
}

bool GtkApp::is_own_deep_link(std::string_view url) const {
  auto settings = context_.config.plugins.find("deep-link");
  if (settings == context_.config.plugins.end()) return false;
  const auto& schemes = settings->second.value("desktop", nlohmann::json::object())
                            .value("schemes", nlohmann::json::array());
  for (const auto& scheme : schemes) {
    if (scheme.is_string() && url.rfind(scheme.get<std::string>() + "://", 0) == 0) return true;
  }
  return false;
}

void GtkApp::open_external(const std::string& url) {
  // A page that navigates to one of our own deep links (an integration callback opened
  // inside the app) hands it over the way a link from a second start arrives.
  if (is_own_deep_link(url)) {
    // URLs are redacted and made log-safe before any of them is printed.
    std::printf("Deep link from a page: %s\n", log_safe(redact_url(url)).c_str());
    (void)emit("deep-link-received", url);
    return;
  }
  // Any URL that is neither our deep link nor an external link is dropped, and logged unless it is
  // empty.
  if (!is_external_link(url)) {
    if (!url.empty())
      std::fprintf(stderr, "[shell] blocked navigation to %s\n", log_safe(redact_url(url)).c_str());
    return;
  }
  if (auto launched = launch_uri(url); !launched) {
    std::fprintf(stderr, "[shell] could not open %s: %s\n", log_safe(redact_url(url)).c_str(),
                 log_safe(launched.error()).c_str());
  }
}

void GtkApp::handle_ipc(GtkWebWindow& window, const std::string& message) {
  const char* uri = webkit_web_view_get_uri(window.web_view());
  std::string page = uri ? uri : "";
  Caller caller{window.label(), page,
                page.rfind(context_.config.asset_scheme + "://localhost/", 0) == 0};
  if (!is_app_url(page)) {
    std::fprintf(stderr, "[shell] refused a call from a page outside the app\n");
    return;
  }
  // The message must carry this window's ipc_key to parse.
  auto request = parse_ipc_message(message, window.ipc_key());
  if (!request) {
    std::fprintf(stderr, "[shell] refused a call: %s\n", request.error().c_str());
    return;
  }

  std::weak_ptr<GtkWebWindow> target = window.shared_from_this();
  auto generation = window.page_generation();
  auto id = request->id;
  // The reply holds the window weakly, together with its page generation. A reply that comes after
  // the window closed or loaded a new page is dropped. Replies may come from any thread, so each
  // one is posted to the main thread.
  Invocation::Reply reply = [target, generation, id](bool ok, std::string value) {
    post_to_main([target, generation, id, ok, value = std::move(value)] {
      auto window = target.lock();
      if (!window || !window->alive() || window->page_generation() != generation) return;
      window->evaluate(resolve_script(id, ok, value));
    });
  };
  auto call = std::make_shared<Invocation>(request->command, std::move(request->payload), caller,
                                           shared_from_this(), std::move(reply));

  // Plugin commands are authorised against the capability set before the plugin is looked up, and
  // run on the calling thread with the granted scope.
  if (auto plugin_command = split_plugin_command(call->command())) {
    auto grant =
        context_.authority->authorize(caller, plugin_command->plugin, plugin_command->command);
    if (!grant) {
      call->reject(grant.error());
      return;
    }
    auto plugin = plugins_by_name_.find(plugin_command->plugin);
    if (plugin == plugins_by_name_.end()) {
      call->reject("plugin " + plugin_command->plugin + " not found");
      return;
    }
    run_handler(*call, [&] { plugin->second->invoke(plugin_command->command, call, *grant); });
    return;
  }

  auto self = shared_from_this();
  // App commands run one at a time on the command thread. A command no handler takes is rejected
  // with "not found".
  command_thread_->post([self, call] {
    run_handler(*call, [&] {
      if (!self->handlers_.invoke || !self->handlers_.invoke(call)) {
        call->reject("Command " + call->command() + " not found");
      }
    });
  });
}

void GtkApp::window_event(const std::shared_ptr<GtkWebWindow>& window, WindowEventKind kind) {
  // On a close request the window's page is told first, then the app's window handler runs.
  if (kind == WindowEventKind::CloseRequested)
    (void)emit_to(window->label(), "shell://close-requested", nullptr);
  if (handlers_.window_event) handlers_.window_event(shared_from_this(), window, WindowEvent{kind});
}

void GtkApp::window_destroyed(const std::string& label) {
  bool last = false;
  {
    std::lock_guard lock(windows_mutex_);
    windows_.erase(label);
    last = windows_.empty();
  }
  // The loop ends when the last window goes, but only after all configured windows were opened and
  // while the loop is running.
  if (last && windows_opened_ && loop_running_) gtk_main_quit();
}

}  // namespace shell::gtk

namespace shell {
namespace {

class GtkApplication final : public Application {
 public:
  explicit GtkApplication(std::shared_ptr<gtk::GtkApp> app) : app_(std::move(app)) {}
  AppPtr handle() override { return app_; }
  int run() override {
    int code = app_->run_loop();
    // After a restart request the program re-executes its installed binary with the same
    // arguments. execv returns only when it fails.
    if (app_->restart_requested()) {
      auto args = linux_process::own_arguments();
      auto exe = linux_process::installed_program();
      std::vector<char*> argv;
      // execv takes mutable char pointers; args stays alive until the call.
      for (auto& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      std::fflush(stdout);
      execv(exe.c_str(), argv.data());
      std::fprintf(stderr, "[shell] restart failed\n");
      return 1;
    }
    return code;
  }

 private:
  std::shared_ptr<gtk::GtkApp> app_;
};

}  // namespace

Result<std::unique_ptr<Application>> create_application(Context context,
                                                        std::vector<PluginPtr> plugins,
                                                        Handlers handlers) {
  if (!context.assets || !context.authority)
    return make_error("the context has no assets or no capability set");
  // Records the calling thread as the main thread before GTK is initialised on it.
  gtk::mark_main_thread();
  // Task switchers and docks know the program by its window class, and match it to its
  // desktop entry by it (StartupWMClass).
  g_set_prgname(context.config.product_name.c_str());
  gdk_set_program_class(context.config.product_name.c_str());
  g_set_application_name(context.config.product_name.c_str());
  if (!gtk_init_check(nullptr, nullptr))
    return make_error("cannot open a display for the event loop");
  auto args = linux_process::own_arguments();
  // Only an argument that is exactly "--automation" turns WebDriver automation on.
  bool automation = std::find(args.begin(), args.end(), "--automation") != args.end();
  auto app = std::make_shared<gtk::GtkApp>(std::move(context), std::move(plugins),
                                           std::move(handlers), automation);
  // initialize calls shared_from_this, so the app must be owned by make_shared before it runs.
  if (auto initialized = app->initialize(); !initialized) return make_error(initialized.error());
  return std::unique_ptr<Application>(std::make_unique<GtkApplication>(app));
}

}  // namespace shell
