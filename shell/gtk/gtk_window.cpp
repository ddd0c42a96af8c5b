/*
 * Creates and drives one GTK top-level window that holds a WebKit view. create builds the window
 * from WindowOptions and injects the IPC bridge and page scripts only for app origins. It connects
 * GTK and WebKit signals to static handlers that find the window through their data pointer, then
 * loads the page. The handlers turn navigation, focus, geometry and close into calls on the host,
 * and script messages into ipc_message. Public operations may come from any thread: post runs a
 * change on the main thread or queues it there, read asks the main thread for a value, and both
 * refuse once the destroy handler clears alive_.
 */
#include "gtk_window.hpp"

#include <cstdio>
#include <memory>

#include "../context.hpp"
#include "../ipc_message.hpp"
#include "../linux/gpu_render_node.hpp"
#include "../log_text.hpp"
#include "gtk_backend.hpp"
#include "main_thread.hpp"
#include "work_area_fit.hpp"

namespace shell::gtk {
namespace {

// Must match the detail in "script-message-received::shell_ipc" used in create. The two strings
// are separate literals and must change together.
constexpr const char* kIpcChannel = "shell_ipc";

// Injected into the top frame only, at document start, so the script runs before any page script.
// allow_list is a null-terminated list of URL patterns, and no block list is given.
void add_page_script(WebKitUserContentManager* manager, const std::string& source,
                     const char* const* allow_list) {
  auto* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  // The manager holds its own reference to the script.
  webkit_user_script_unref(script);
}

// For a window labelled main, the text is "window main is closed".
Result<void> gone(const std::string& label) {
  return make_error("window " + label + " is closed");
}

}  // namespace

GtkWebWindow::GtkWebWindow(std::weak_ptr<BackendHost> app, std::string label)
    : app_(std::move(app)), label_(std::move(label)), ipc_key_(make_ipc_key()) {}

GtkWebWindow::~GtkWebWindow() = default;

std::shared_ptr<GtkWebWindow> GtkWebWindow::create(const std::shared_ptr<BackendHost>& app,
                                                   GtkBackend& backend,
                                                   const WindowOptions& options) {
  // Held by a shared_ptr from the start, so handlers and queued jobs can later use
  // shared_from_this.
  auto self = std::shared_ptr<GtkWebWindow>(new GtkWebWindow(app, options.label));
  const auto& config = app->config();

  self->window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  auto* window = GTK_WINDOW(self->window_);
  gtk_window_set_title(window, options.title.c_str());
  gtk_window_set_default_size(window, static_cast<int>(options.width),
                              static_cast<int>(options.height));
  // Stored only when at least one bound is given, and a missing side becomes 0. For example,
  // min_width 300 alone gives {300, 0}.
  if (options.min_width || options.min_height) {
    self->min_size_ = LogicalSize{options.min_width.value_or(0), options.min_height.value_or(0)};
  }
  // First fit, made before the window manager adds a frame. on_map fits again once the frame is
  // known.
  fit_to_work_area(window, self->min_size_);
  gtk_window_set_resizable(window, options.resizable);
  self->resizable_ = options.resizable;
  gtk_window_set_decorated(window, options.decorations);
  gtk_window_set_keep_above(window, options.always_on_top);
  self->always_on_top_ = options.always_on_top;
  gtk_window_set_skip_taskbar_hint(window, options.skip_taskbar);
  gtk_window_set_skip_pager_hint(window, options.skip_taskbar);
  gtk_window_set_focus_on_map(window, options.focused);
  // An undecorated window that is not meant to take focus refuses focus entirely. With decorations
  // it still accepts focus from a click.
  gtk_window_set_accept_focus(window, options.focused || options.decorations);
  if (options.visible_on_all_workspaces) gtk_window_stick(window);
  self->sticky_ = options.visible_on_all_workspaces;
  // A position is applied only when both x and y are given; otherwise the window manager places
  // the window.
  if (options.x && options.y) {
    gtk_window_move(window, static_cast<int>(*options.x), static_cast<int>(*options.y));
  }
  // Transparency needs an RGBA visual when the screen offers one. App-paintable stops GTK from
  // filling in the background.
  if (options.transparent) {
    if (auto* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(self->window_))) {
      gtk_widget_set_visual(self->window_, visual);
    }
    gtk_widget_set_app_paintable(self->window_, TRUE);
  }

  auto* manager = webkit_user_content_manager_new();
  // The handler gets a raw pointer to this window. on_destroy disconnects it before the object can
  // go.
  self->signals_.connect(manager, "script-message-received::shell_ipc",
                         G_CALLBACK(&GtkWebWindow::on_script_message), self.get());
  webkit_user_content_manager_register_script_message_handler(manager, kIpcChannel);

  // The bridge only exists on pages of our own origin (and the development server in
  // builds that allow it); foreign pages never see it.
  auto app_origin = config.asset_scheme + "://localhost/*";
  // Declared outside the #ifdef so the pointer pushed into allow stays valid until both
  // add_page_script calls finish. app_origin serves the same purpose.
  std::string dev_origin;
  std::vector<const char*> allow{app_origin.c_str()};
#ifdef SHELL_DEV_ORIGINS
  if (config.dev_url) {
    dev_origin = *config.dev_url + "*";
    allow.push_back(dev_origin.c_str());
  }
#endif
  // WebKit reads the allow list up to this terminating nullptr.
  allow.push_back(nullptr);
  auto upload_url = config.asset_scheme + "://localhost" + std::string(kIpcUploadPath);
  add_page_script(manager, bridge_script(self->label_, self->ipc_key_, upload_url), allow.data());
  // App page scripts are limited to the same origins as the bridge.
  for (const auto& script : app->page_scripts()) add_page_script(manager, script, allow.data());

  // Every view shares the backend's web context, so storage and the asset scheme are the same in
  // all windows. The view keeps the manager, so our reference is dropped after it.
  self->view_ = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", backend.web_context(), "user-content-manager", manager,
      "is-controlled-by-automation", backend.automation(), nullptr));
  g_object_unref(manager);

  auto* settings = webkit_web_view_get_settings(self->view_);
#ifdef SHELL_DEV_ORIGINS
  webkit_settings_set_enable_developer_extras(settings, TRUE);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
#endif
  // Stops pages from opening windows with window.open unless the user asked for it.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  // Compositing through a software rasteriser makes every page slower to paint and heavier;
  // without a GPU the pages are painted directly instead.
  static const bool gpu = linux_gpu::has_render_node();
  if (!gpu) {
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }

  if (options.transparent) {
    GdkRGBA clear{0, 0, 0, 0};
    webkit_web_view_set_background_color(self->view_, &clear);
  }
  // A window the user cannot resize takes the size its content asks for, and a web view
  // asks for 200 pixels each way unless told otherwise.
  if (!options.resizable) {
    gtk_widget_set_size_request(GTK_WIDGET(self->view_), static_cast<int>(options.width),
                                static_cast<int>(options.height));
  }
  gtk_container_add(GTK_CONTAINER(self->window_), GTK_WIDGET(self->view_));
  // Downloads started in this view are handed to the shared download watcher.
  if (auto* downloads = backend.downloads()) downloads->watch(self->view_);
  self->connect_signals();
  if (options.drag_drop) {
    // Dropped files are reported to the host under this window's label.
    self->file_drop_ = std::make_unique<FileDropTarget>(app, self->label_);
    self->file_drop_->attach(GTK_WIDGET(self->view_));
  }

  // The page loads only after every signal is connected, so the first load's policy decision and
  // commit are seen.
  webkit_web_view_load_uri(self->view_, app->page_url(options.page).c_str());
  // The view is always shown, but the window only when requested. A hidden window can appear later
  // through show().
  gtk_widget_show(GTK_WIDGET(self->view_));
  if (options.visible) gtk_widget_show(self->window_);
  return self;
}

void GtkWebWindow::connect_signals() {
  signals_.connect(view_, "decide-policy", G_CALLBACK(&GtkWebWindow::on_decide_policy), this);
  signals_.connect(view_, "load-changed", G_CALLBACK(&GtkWebWindow::on_load_changed), this);
  signals_.connect(view_, "web-process-terminated",
                   G_CALLBACK(&GtkWebWindow::on_web_process_terminated), this);
  signals_.connect(window_, "delete-event", G_CALLBACK(&GtkWebWindow::on_delete), this);
  signals_.connect(window_, "destroy", G_CALLBACK(&GtkWebWindow::on_destroy), this);
  signals_.connect(window_, "focus-in-event", G_CALLBACK(&GtkWebWindow::on_focus_in), this);
  signals_.connect(window_, "focus-out-event", G_CALLBACK(&GtkWebWindow::on_focus_out), this);
  signals_.connect(window_, "configure-event", G_CALLBACK(&GtkWebWindow::on_configure), this);
  signals_.connect(window_, "window-state-event", G_CALLBACK(&GtkWebWindow::on_window_state), this);
  signals_.connect(window_, "map-event", G_CALLBACK(&GtkWebWindow::on_map), this);
}

// Only now is the window manager's frame known, which the window needs room for too.
gboolean GtkWebWindow::on_map(GtkWidget* widget, GdkEvent*, gpointer data) {
  fit_to_work_area(GTK_WINDOW(widget), static_cast<GtkWebWindow*>(data)->min_size_);
  // FALSE lets GTK carry on with its own map handling.
  return FALSE;
}

void GtkWebWindow::on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                     gpointer data) {
  auto* self = static_cast<GtkWebWindow*>(data);
  auto app = self->app_.lock();
  // Messages that arrive after destroy, or after the app is gone, are dropped. So are values that
  // are not strings.
  if (!app || !self->alive_) return;
  auto* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  // jsc_value_to_string returns newly allocated text, which must be released with g_free.
  std::unique_ptr<char, decltype(&g_free)> text(jsc_value_to_string(value), &g_free);
  // Only the text is taken here; reading and routing it happen off the UI thread.
  app->ipc_message(self->shared_from_this(), std::string(text.get()));
}

gboolean GtkWebWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer data) {
  auto* self = static_cast<GtkWebWindow*>(data);
  auto app = self->app_.lock();
  if (!app) return FALSE;
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // Returning FALSE for response and other decision types leaves them to WebKit's default.
    return FALSE;
  }
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  auto* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  std::string target = uri ? uri : "";
  // Only same-view navigation to an app URL or about:blank proceeds. A new-window request is
  // always refused, even for an app page: a target=_blank link to the app is ignored and reported
  // through navigation_left_app.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      (app->is_app_url(target) || target == "about:blank")) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // Everything else leaves the app: links go to the system's handlers, the rest is dropped.
  webkit_policy_decision_ignore(decision);
  app->navigation_left_app(target);
  return TRUE;
}

void GtkWebWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* self = static_cast<GtkWebWindow*>(data);
  // Answers to calls of an earlier page must never reach the new one.
  if (event == WEBKIT_LOAD_COMMITTED) ++self->generation_;
}

gboolean GtkWebWindow::on_web_process_terminated(WebKitWebView* view,
                                                 WebKitWebProcessTerminationReason reason,
                                                 gpointer data) {
  auto* self = static_cast<GtkWebWindow*>(data);
  // TRUE marks the crash as handled. The reason is printed as its numeric value, and the reload
  // brings the page back.
  std::fprintf(stderr, "[shell] the web process of window %s ended (%d); reloading\n",
               self->label_.c_str(), static_cast<int>(reason));
  webkit_web_view_reload(view);
  return TRUE;
}

gboolean GtkWebWindow::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<GtkWebWindow*>(data);
  if (auto app = self->app_.lock()) {
    app->window_event(self->shared_from_this(), WindowEventKind::CloseRequested);
  }
  // CloseRequested is only a notification. Returning FALSE lets GTK go on and destroy the window.
  return FALSE;
}

void GtkWebWindow::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<GtkWebWindow*>(data);
  // keep holds a reference, so the object outlives this handler even if the host drops its own
  // during the calls below.
  auto keep = self->shared_from_this();
  // Cleared first. Jobs already queued by post then do nothing, and reads return the closed error.
  self->alive_ = false;
  self->signals_.disconnect_all();
  self->file_drop_.reset();
  // GTK is destroying these widgets, so the pointers are cleared and no later code uses them.
  self->window_ = nullptr;
  self->view_ = nullptr;
  if (auto app = self->app_.lock()) {
    // The Destroyed event is sent before the host removes the label from its records.
    app->window_event(keep, WindowEventKind::Destroyed);
    app->window_destroyed(self->label_);
  }
}

gboolean GtkWebWindow::on_focus_in(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<GtkWebWindow*>(data);
  if (auto app = self->app_.lock()) {
    app->window_event(self->shared_from_this(), WindowEventKind::Focused);
    (void)app->emit_to(self->label_, "shell://focus", nullptr);
  }
  return FALSE;
}

gboolean GtkWebWindow::on_focus_out(GtkWidget*, GdkEvent*, gpointer data) {
  auto* self = static_cast<GtkWebWindow*>(data);
  if (auto app = self->app_.lock()) {
    app->window_event(self->shared_from_this(), WindowEventKind::Blurred);
    (void)app->emit_to(self->label_, "shell://blur", nullptr);
  }
  return FALSE;
}

gboolean GtkWebWindow::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer data) {
  auto* self = static_cast<GtkWebWindow*>(data);
  auto app = self->app_.lock();
  if (!app) return FALSE;
  if (event->width != self->last_width_ || event->height != self->last_height_) {
    self->last_width_ = event->width;
    self->last_height_ = event->height;
    app->window_event(self->shared_from_this(), WindowEventKind::Resized);
    (void)app->emit_to(self->label_, "shell://resize",
                       {{"width", event->width}, {"height", event->height}});
  }
  if (event->x != self->last_x_ || event->y != self->last_y_) {
    self->last_x_ = event->x;
    self->last_y_ = event->y;
    app->window_event(self->shared_from_this(), WindowEventKind::Moved);
    (void)app->emit_to(self->label_, "shell://move", {{"x", event->x}, {"y", event->y}});
  }
  return FALSE;
}

gboolean GtkWebWindow::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  // The whole state mask is replaced on each event. is_minimized and is_fullscreen read this
  // stored value.
  static_cast<GtkWebWindow*>(data)->state_ = event->new_window_state;
  return FALSE;
}

std::string GtkWebWindow::page_address() const {
  // Returns an empty string after destroy, when view_ is null, and before any URI is set.
  const char* uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
  return uri ? uri : "";
}

void GtkWebWindow::evaluate(const std::string& script) {
  if (!alive_ || !view_) return;
  // Fire and forget: with no callback, the script's result and any error are dropped.
  webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

Result<void> GtkWebWindow::post(std::function<void(GtkWebWindow&)> operation) {
  // An early check on the caller's thread. The queued job checks again, because the window can
  // close before the job runs.
  if (!alive_) return gone(label_);
  if (is_main_thread()) {
    // On the main thread the change happens at once. From other threads, success is returned
    // before the job has run.
    operation(*this);
    return {};
  }
  auto self = shared_from_this();
  post_to_main([self, operation = std::move(operation)] {
    if (self->alive_) operation(*self);
  });
  return {};
}

template <typename T>
Result<T> GtkWebWindow::read(std::function<T(GtkWebWindow&)> query) {
  auto self = shared_from_this();
  // The alive_ check runs inside the main-thread job, and alive_ is only cleared on that thread by
  // on_destroy.
  return call_on_main<T>([self, query = std::move(query)]() -> Result<T> {
    if (!self->alive_) return make_error("window " + self->label_ + " is closed");
    return query(*self);
  });
}

Result<void> GtkWebWindow::show() {
  return post([](GtkWebWindow& w) {
    // A window manager that let a hidden window go dropped its desktop and layer: GTK
    // would map it again on one desktop only, so both are asked for again.
    if (w.sticky_) gtk_window_stick(GTK_WINDOW(w.window_));
    if (w.always_on_top_) gtk_window_set_keep_above(GTK_WINDOW(w.window_), TRUE);
    gtk_widget_show(w.window_);
  });
}
Result<void> GtkWebWindow::hide() {
  return post([](GtkWebWindow& w) { gtk_widget_hide(w.window_); });
}
Result<void> GtkWebWindow::unminimize() {
  return post([](GtkWebWindow& w) { gtk_window_deiconify(GTK_WINDOW(w.window_)); });
}
Result<void> GtkWebWindow::minimize() {
  return post([](GtkWebWindow& w) { gtk_window_iconify(GTK_WINDOW(w.window_)); });
}
Result<void> GtkWebWindow::maximize() {
  return post([](GtkWebWindow& w) { gtk_window_maximize(GTK_WINDOW(w.window_)); });
}
Result<void> GtkWebWindow::unmaximize() {
  return post([](GtkWebWindow& w) { gtk_window_unmaximize(GTK_WINDOW(w.window_)); });
}
Result<void> GtkWebWindow::toggle_maximize() {
  return post([](GtkWebWindow& w) {
    if (gtk_window_is_maximized(GTK_WINDOW(w.window_)))
      gtk_window_unmaximize(GTK_WINDOW(w.window_));
    else
      gtk_window_maximize(GTK_WINDOW(w.window_));
  });
}
Result<void> GtkWebWindow::set_focus() {
  return post([](GtkWebWindow& w) {
    // Raises the window and asks for focus, then gives keyboard focus to the view so typing
    // reaches the page.
    gtk_window_present_with_time(GTK_WINDOW(w.window_), GDK_CURRENT_TIME);
    gtk_widget_grab_focus(GTK_WIDGET(w.view_));
  });
}
Result<void> GtkWebWindow::close() {
  if (!alive_) return gone(label_);
  // Always queued, so a handler that closes windows finishes before any of them go.
  auto self = shared_from_this();
  post_to_main([self] {
    // closing_ makes a second queued close a no-op. gtk_widget_destroy does not raise
    // delete-event, so CloseRequested is sent here by hand before on_destroy runs.
    if (!self->alive_ || self->closing_) return;
    self->closing_ = true;
    if (auto app = self->app_.lock()) {
      app->window_event(self, WindowEventKind::CloseRequested);
    }
    if (self->window_) gtk_widget_destroy(self->window_);
  });
  return {};
}
Result<void> GtkWebWindow::set_size(LogicalSize size) {
  return post([size](GtkWebWindow& w) {
    // A non-resizable window takes its size from the view's size request, as set in create, so
    // that request has to change too.
    if (!w.resizable_) {
      gtk_widget_set_size_request(GTK_WIDGET(w.view_), static_cast<int>(size.width),
                                  static_cast<int>(size.height));
    }
    gtk_window_resize(GTK_WINDOW(w.window_), static_cast<int>(size.width),
                      static_cast<int>(size.height));
  });
}
Result<void> GtkWebWindow::set_position(double x, double y) {
  return post([x, y](GtkWebWindow& w) {
    // Logical coordinates, truncated toward zero.
    gtk_window_move(GTK_WINDOW(w.window_), static_cast<int>(x), static_cast<int>(y));
  });
}
Result<void> GtkWebWindow::set_ignore_cursor_events(bool ignore) {
  return post([ignore](GtkWebWindow& w) {
    // An empty input shape lets every click fall through to what lies below. Given to the
    // widget rather than its X window: GTK resets the X window's shape when it realizes
    // it (a window still hidden has none yet) and applies the widget's shape again then.
    if (ignore) {
      auto* region = cairo_region_create();
      gtk_widget_input_shape_combine_region(w.window_, region);
      cairo_region_destroy(region);
    } else {
      gtk_widget_input_shape_combine_region(w.window_, nullptr);
    }
  });
}
Result<void> GtkWebWindow::set_always_on_top(bool on_top) {
  return post([on_top](GtkWebWindow& w) {
    // Remembered so show() can ask for it again after the window was hidden.
    w.always_on_top_ = on_top;
    gtk_window_set_keep_above(GTK_WINDOW(w.window_), on_top);
  });
}
Result<void> GtkWebWindow::set_fullscreen(bool fullscreen) {
  return post([fullscreen](GtkWebWindow& w) {
    if (fullscreen)
      gtk_window_fullscreen(GTK_WINDOW(w.window_));
    else
      gtk_window_unfullscreen(GTK_WINDOW(w.window_));
  });
}
Result<void> GtkWebWindow::start_dragging() {
  return post([](GtkWebWindow& w) {
    auto* display = gtk_widget_get_display(w.window_);
    auto* seat = gdk_display_get_default_seat(display);
    auto* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer) return;
    // The page asks after its press arrived; a button already released made a click, not a
    // drag. Without a window manager GTK moves the window itself until the button comes up,
    // so a drag begun after the release would follow the pointer for good.
    auto* surface = gtk_widget_get_window(w.window_);
    if (!surface) return;
    auto mask = GdkModifierType{};
    gdk_device_get_state(pointer, surface, nullptr, &mask);
    if (!(mask & GDK_BUTTON1_MASK)) return;
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    // Starts a button-1 move from the pointer's current screen position, which is read without a
    // window.
    gtk_window_begin_move_drag(GTK_WINDOW(w.window_), 1, x, y, GDK_CURRENT_TIME);
  });
}

Result<PhysicalPosition> GtkWebWindow::outer_position() {
  return read<PhysicalPosition>([](GtkWebWindow& w) {
    int x = 0, y = 0;
    // GTK reports logical coordinates, so they are scaled. At scale 2, a position of 100,50
    // becomes 200,100.
    gtk_window_get_position(GTK_WINDOW(w.window_), &x, &y);
    int scale = gtk_widget_get_scale_factor(w.window_);
    return PhysicalPosition{x * scale, y * scale};
  });
}
Result<PhysicalPosition> GtkWebWindow::inner_position() {
  return read<PhysicalPosition>([](GtkWebWindow& w) {
    int x = 0, y = 0;
    // A window not yet on screen has no frame around it: its content starts where it does.
    if (auto* surface = gtk_widget_get_window(w.window_))
      gdk_window_get_origin(surface, &x, &y);
    else
      gtk_window_get_position(GTK_WINDOW(w.window_), &x, &y);
    int scale = gtk_widget_get_scale_factor(w.window_);
    return PhysicalPosition{x * scale, y * scale};
  });
}
Result<PhysicalSize> GtkWebWindow::outer_size() {
  return read<PhysicalSize>([](GtkWebWindow& w) {
    int scale = gtk_widget_get_scale_factor(w.window_);
    // Once the window is realized, the frame extents include the window manager's frame. Before
    // that, only the content size is available.
    if (auto* gdk_window = gtk_widget_get_window(w.window_)) {
      GdkRectangle frame{};
      gdk_window_get_frame_extents(gdk_window, &frame);
      return PhysicalSize{static_cast<unsigned>(frame.width * scale),
                          static_cast<unsigned>(frame.height * scale)};
    }
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(w.window_), &width, &height);
    return PhysicalSize{static_cast<unsigned>(width * scale),
                        static_cast<unsigned>(height * scale)};
  });
}
Result<PhysicalSize> GtkWebWindow::inner_size() {
  return read<PhysicalSize>([](GtkWebWindow& w) {
    int width = 0, height = 0;
    // gtk_window_get_size excludes any frame, which is what separates this from outer_size.
    gtk_window_get_size(GTK_WINDOW(w.window_), &width, &height);
    int scale = gtk_widget_get_scale_factor(w.window_);
    return PhysicalSize{static_cast<unsigned>(width * scale),
                        static_cast<unsigned>(height * scale)};
  });
}
Result<double> GtkWebWindow::scale_factor() {
  return read<double>(
      [](GtkWebWindow& w) { return static_cast<double>(gtk_widget_get_scale_factor(w.window_)); });
}
Result<bool> GtkWebWindow::is_visible() {
  return read<bool>([](GtkWebWindow& w) { return gtk_widget_get_visible(w.window_) != FALSE; });
}
Result<bool> GtkWebWindow::is_maximized() {
  return read<bool>(
      [](GtkWebWindow& w) { return gtk_window_is_maximized(GTK_WINDOW(w.window_)) != FALSE; });
}
Result<bool> GtkWebWindow::is_minimized() {
  // Reflects the last window-state-event seen, not a fresh query to the window manager.
  return read<bool>([](GtkWebWindow& w) { return (w.state_ & GDK_WINDOW_STATE_ICONIFIED) != 0; });
}
Result<bool> GtkWebWindow::is_fullscreen() {
  return read<bool>([](GtkWebWindow& w) { return (w.state_ & GDK_WINDOW_STATE_FULLSCREEN) != 0; });
}
Result<bool> GtkWebWindow::is_focused() {
  return read<bool>(
      [](GtkWebWindow& w) { return gtk_window_is_active(GTK_WINDOW(w.window_)) != FALSE; });
}
Result<bool> GtkWebWindow::is_always_on_top() {
  // Returns the last requested value, not one confirmed by the window manager.
  return read<bool>([](GtkWebWindow& w) { return w.always_on_top_; });
}
Result<bool> GtkWebWindow::is_decorated() {
  return read<bool>(
      [](GtkWebWindow& w) { return gtk_window_get_decorated(GTK_WINDOW(w.window_)) != FALSE; });
}
Result<std::string> GtkWebWindow::title() {
  return read<std::string>([](GtkWebWindow& w) {
    const char* title = gtk_window_get_title(GTK_WINDOW(w.window_));
    return std::string(title ? title : "");
  });
}
Result<std::string> GtkWebWindow::url() {
  return read<std::string>([](GtkWebWindow& w) {
    // Returns an empty string while the view has no URI yet.
    const char* uri = webkit_web_view_get_uri(w.view_);
    return std::string(uri ? uri : "");
  });
}

}  // namespace shell::gtk
