/*
 * Builds the WebKit state that every window shares, and provides the desktop services behind
 * Backend. The constructor creates one web context over a data manager rooted in the app's data
 * and cache folders. It registers the asset scheme with a handler that passes requests to the IPC
 * upload reader, starts the download watcher and sets the default window icon. With automation on,
 * it also lets WebDriver sessions attach and gives them the main window's view. Every callback
 * reaches the app through the weak host_ and does nothing useful once the app is gone.
 */
#include "gtk_backend.hpp"

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>

#include "../context.hpp"
#include "../linux/process_args.hpp"
#include "../plugins/opener/reveal_item.hpp"
#include "asset_scheme.hpp"
#include "file_chooser.hpp"
#include "gtk_window.hpp"
#include "ipc_upload.hpp"
#include "launch_uri.hpp"
#include "main_thread.hpp"

namespace shell::gtk {
namespace {

// Only tightly packed 8-bit RGBA is accepted. A 16x16 icon must hold exactly 16*16*4 = 1024 bytes;
// otherwise the icon is skipped and GTK keeps its own default.
void set_default_window_icon(const Icon& icon) {
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height * 4) {
    return;
  }
  // g_bytes_new copies the pixels, and the pixbuf keeps its own reference to the bytes, so
  // releasing ours at once still leaves the pixels alive. The row stride of width*4 matches the
  // packed layout checked above.
  auto* bytes = g_bytes_new(icon.rgba.data(), icon.rgba.size());
  auto* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, icon.width,
                                           icon.height, icon.width * 4);
  g_bytes_unref(bytes);
  gtk_window_set_default_icon(pixbuf);
  // GTK holds the default icon itself, so our reference is dropped here.
  g_object_unref(pixbuf);
}

}  // namespace

GtkBackend::GtkBackend(std::weak_ptr<BackendHost> host, const AppFolders& folders, bool automation)
    : host_(std::move(host)), automation_(automation) {
  // The host must be alive while the constructor runs, because app is used below without a check.
  auto app = host_.lock();
  auto data_dir = (folders.data / "webview").string();
  auto cache_dir = (folders.cache / "webview").string();
  // One context for every window, with persistent storage, so localStorage and
  // IndexedDB are shared between windows and survive a restart.
  auto* data_manager = webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr);
  // The context keeps the data manager, so our creation reference is released on the next line.
  web_context_ = webkit_web_context_new_with_website_data_manager(data_manager);
  g_object_unref(data_manager);
  // Keeps WebKit's caching at its smallest. App pages come from the local asset scheme anyway.
  webkit_web_context_set_cache_model(web_context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  // A weak copy, so neither the scheme handler nor the download filter keeps the app alive after
  // it exits.
  std::weak_ptr<BackendHost> weak = host_;
  register_asset_scheme(web_context_, app->context(), [weak](WebKitURISchemeRequest* request) {
    if (auto host = weak.lock()) return receive_ipc_upload(request, host);
    // The request still has to be finished once the app is gone, so the page gets an error instead
    // of waiting forever.
    auto* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_CLOSED, "the app is closing");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
  });
  downloads_ =
      std::make_unique<WebDownloads>(web_context_, folders.downloads, [weak](std::string_view uri) {
        auto app = weak.lock();
        return app && app->is_app_url(uri);
      });
  set_default_window_icon(app->context().default_window_icon);

  if (automation_) {
    webkit_web_context_set_automation_allowed(web_context_, TRUE);
    // Connected through signals_ so the destructor can disconnect it before this object goes away.
    signals_.connect(web_context_, "automation-started",
                     G_CALLBACK(&GtkBackend::on_automation_started), this);
  }
}

GtkBackend::~GtkBackend() {
  // Signals are cut first, so no automation callback can reach a backend that is partly torn down.
  signals_.disconnect_all();
  downloads_.reset();
}

// WebDriver drives the main window's web view.
void GtkBackend::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                       gpointer data) {
  auto* self = static_cast<GtkBackend*>(data);
  auto app = self->host_.lock();
  if (!app) return;
  auto* info = webkit_application_info_new();
  webkit_application_info_set_name(info, app->config().product_name.c_str());
  // Parts missing from the version stay 0. For example, "1.4" gives 1.4.0, and text that does not
  // start with a digit gives 0.0.0.
  unsigned major = 0, minor = 0, micro = 0;
  std::sscanf(app->config().version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // The session's view requests reach the same backend pointer that came with this signal.
  self->signals_.connect(session, "create-web-view",
                         G_CALLBACK(&GtkBackend::on_automation_create_view), data);
}

WebKitWebView* GtkBackend::on_automation_create_view(WebKitAutomationSession*, gpointer data) {
  auto app = static_cast<GtkBackend*>(data)->host_.lock();
  // Returns null when the app is gone or no window is labelled "main", so WebDriver gets no view.
  if (!app) return nullptr;
  auto main = std::dynamic_pointer_cast<GtkWebWindow>(app->get_window("main"));
  return main ? main->web_view() : nullptr;
}

bool GtkBackend::on_ui_thread() const {
  return is_main_thread();
}

void GtkBackend::post_to_ui(std::function<void()> job) {
  post_to_main(std::move(job));
}

Result<BackendWindowPtr> GtkBackend::create_window(const WindowOptions& options) {
  auto host = host_.lock();
  if (!host) return make_error("the application has exited");
  return BackendWindowPtr(GtkWebWindow::create(host, *this, options));
}

void GtkBackend::run_loop() {
  gtk_main();
}

void GtkBackend::quit_loop() {
  gtk_main_quit();
}

Result<void> GtkBackend::relaunch() {
  auto args = linux_process::own_arguments();
  auto exe = linux_process::installed_program();
  std::vector<char*> argv;
  // The argv pointers point into the strings held by args, which stay alive until execv. The list
  // must end with nullptr.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // execv replaces the process image, so any stdout text still in the buffer would be lost unless
  // flushed first.
  std::fflush(stdout);
  execv(exe.c_str(), argv.data());
  // Reached only when execv failed. On success the call never returns.
  return make_error("could not start " + exe);
}

Result<void> GtkBackend::open_outside(const std::string& uri) {
  return launch_uri(uri);
}

Result<void> GtkBackend::reveal_item(const std::filesystem::path& item) {
  return plugins::reveal_item_in_folder(item, launch_uri);
}

void GtkBackend::write_clipboard_text(const std::string& text) {
  auto* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_set_text(clipboard, text.c_str(), static_cast<gint>(text.size()));
  // Asks the clipboard manager to keep the text, so it stays available after the app exits.
  gtk_clipboard_store(clipboard);
}

void GtkBackend::read_clipboard_text(std::function<void(std::optional<std::string>)> done) {
  using Done = std::function<void(std::optional<std::string>)>;
  // Asynchronous. done is moved to the heap as user data, and the callback takes it back into a
  // unique_ptr, so it is called once and then deleted. A null text means the clipboard held no
  // text and becomes nullopt.
  gtk_clipboard_request_text(
      gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
      [](GtkClipboard*, const gchar* text, gpointer data) {
        std::unique_ptr<Done> done(static_cast<Done*>(data));
        (*done)(text ? std::optional<std::string>(text) : std::nullopt);
      },
      new Done(std::move(done)));
}

void GtkBackend::choose_files(const std::string& parent_label, const FileDialogRequest& request,
                              FileDialogDone done) {
  // The dialog is attached to the window with parent_label when that window exists as a
  // GtkWebWindow. Otherwise it opens with no parent.
  GtkWindow* parent = nullptr;
  if (auto app = host_.lock()) {
    if (auto window = std::dynamic_pointer_cast<GtkWebWindow>(app->get_window(parent_label)))
      parent = window->gtk_window();
  }
  show_file_chooser(parent, request, std::move(done));
}

std::optional<Monitor> GtkBackend::primary_monitor() {
  auto* display = gdk_display_get_default();
  auto* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
  // Falls back to the first monitor when the display reports no primary one, and to nullopt when
  // there is no display or no monitor.
  if (!monitor && display && gdk_display_get_n_monitors(display) > 0) {
    monitor = gdk_display_get_monitor(display, 0);
  }
  if (!monitor) return std::nullopt;
  GdkRectangle geometry{};
  gdk_monitor_get_geometry(monitor, &geometry);
  int scale = gdk_monitor_get_scale_factor(monitor);
  const char* model = gdk_monitor_get_model(monitor);
  // GDK gives geometry in logical pixels, so each value is multiplied by the scale. A 1920x1080
  // monitor at x=1920 with scale 2 becomes 3840x2160 at x=3840.
  return Monitor{model ? model : "", PhysicalPosition{geometry.x * scale, geometry.y * scale},
                 PhysicalSize{static_cast<unsigned>(geometry.width * scale),
                              static_cast<unsigned>(geometry.height * scale)},
                 static_cast<double>(scale)};
}

}  // namespace shell::gtk
