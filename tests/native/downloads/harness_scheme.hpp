// Serves a built test page (build/…/mind-map-harness) on the app:// scheme of a WebKit context,
// under the app's content security policy, the way the app serves its own pages.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <string>

#include "src/lib/content_security_policy.hpp"

namespace testing_support {

// Builds the policy with the app's own function from fixed deployment settings, so harness pages
// run under the same rules that function produces for the app.
inline std::string harness_policy() {
  murvel::DeploymentSettings settings;
  settings.api_origin = "http://127.0.0.1:1";
  settings.cloud_domain = "cloud.invalid";
  settings.object_storage_domain = "storage.invalid";
  return murvel::content_security_policy(settings);
}

// Picks the type from the extension alone; any other extension is served as
// application/octet-stream.
inline const char* harness_mime_of(const std::filesystem::path& path) {
  auto extension = path.extension().string();
  if (extension == ".html") return "text/html";
  if (extension == ".js") return "text/javascript";
  if (extension == ".css") return "text/css";
  if (extension == ".woff2") return "font/woff2";
  if (extension == ".woff") return "font/woff";
  return "application/octet-stream";
}

// folder is the path given at registration. relative_path drops the leading '/', so the file is
// looked up under root; a path containing ".." or a file that cannot be read is answered with a
// not-found error.
inline void serve_harness_file(WebKitURISchemeRequest* request, gpointer folder) {
  const auto& root = *static_cast<const std::filesystem::path*>(folder);
  std::string path = webkit_uri_scheme_request_get_path(request);
  auto file = root / std::filesystem::path(path).relative_path();
  gchar* contents = nullptr;
  gsize length = 0;
  if (path.find("..") != std::string::npos ||
      !g_file_get_contents(file.c_str(), &contents, &length, nullptr)) {
    auto* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, path.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // The stream takes over contents and frees it with g_free; the local references to response and
  // stream are dropped after the request is finished.
  auto* stream = g_memory_input_stream_new_from_data(contents, static_cast<gssize>(length), g_free);
  auto* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(length));
  webkit_uri_scheme_response_set_content_type(response, harness_mime_of(file));
  auto* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", harness_mime_of(file));
  // Only HTML responses carry the policy header.
  if (file.extension() == ".html") {
    soup_message_headers_append(headers, "Content-Security-Policy", harness_policy().c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// `folder` must outlive the context.
inline void register_harness_scheme(WebKitWebContext* context,
                                    const std::filesystem::path& folder) {
  // The folder's address is the user data, which is why it must outlive the context. "app" is then
  // marked secure and CORS-enabled.
  webkit_web_context_register_uri_scheme(context, "app", &serve_harness_file,
                                         const_cast<std::filesystem::path*>(&folder), nullptr);
  auto* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "app");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");
}

}  // namespace testing_support
