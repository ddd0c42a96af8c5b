// The reference for the start-up bench: one GTK window with a web view painting a trivial
// page from a custom scheme, with a persistent data folder as the app has, and nothing else.
// WebDriver starts it the way it starts the app (`--automation`); `--without-compositing`
// paints the page directly, as the app does on a machine without a GPU.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Served for every bench request whatever its path; the ready paragraph gives a driver an element
// to wait for.
constexpr const char* kPage =
    "<!doctype html><html><head><meta charset=utf-8><title>bare</title></head>"
    "<body><p id=ready>ready</p></body></html>";

// Shared with hand_view, which needs the one view main builds.
WebKitWebView* view = nullptr;

// Answers each bench request with the whole page, its length and text/html, then drops this
// function's reference to the stream.
void serve(WebKitURISchemeRequest* request, gpointer) {
  auto* stream = g_memory_input_stream_new_from_data(kPage, std::strlen(kPage), nullptr);
  webkit_uri_scheme_request_finish(request, stream, std::strlen(kPage), "text/html");
  g_object_unref(stream);
}

// Gives the session the existing view, so the driver controls the window already shown instead of
// a new one.
WebKitWebView* hand_view(WebKitAutomationSession*, gpointer) {
  return view;
}

// Names the application for the session and routes its view requests to hand_view.
void automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
  auto* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "bare-window");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(hand_view), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  bool automation = false;
  bool without_compositing = false;
  // Flags count wherever they appear; any other argument is passed on to gtk_init.
  for (int i = 1; i < argc; ++i) {
    automation = automation || std::strcmp(argv[i], "--automation") == 0;
    without_compositing = without_compositing || std::strcmp(argv[i], "--without-compositing") == 0;
  }
  gtk_init(&argc, &argv);
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // Without XDG_DATA_HOME the folder is /tmp/bare-window; one folder holds both data and cache.
  std::string data = std::string(data_home ? data_home : "/tmp") + "/bare-window";
  auto* manager = webkit_website_data_manager_new("base-data-directory", data.c_str(),
                                                  "base-cache-directory", data.c_str(), nullptr);
  auto* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  webkit_web_context_register_uri_scheme(context, "bench", serve, nullptr, nullptr);
  auto* security = webkit_web_context_get_security_manager(context);
  // Marking the scheme secure and CORS-enabled lets the page count as a secure origin and be
  // fetched across origins.
  webkit_security_manager_register_uri_scheme_as_secure(security, "bench");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bench");
  if (automation) {
    // Automation is allowed only under --automation, and automation_started then answers the
    // driver's session.
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(automation_started), nullptr);
  }
  auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1186, 800);
  // is-controlled-by-automation is set as the view is constructed, from the same flag as the
  // context.
  view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                      "is-controlled-by-automation", automation, nullptr));
  if (without_compositing) {
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  // serve ignores host and path, so any bench URI loads the one page.
  webkit_web_view_load_uri(view, "bench://localhost/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
