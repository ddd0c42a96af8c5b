/*
 * Answers every request on the app's custom URI scheme. A request outside the scheme's localhost
 * origin fails with a not-found error. A POST to the bridge upload path goes to a caller-supplied
 * callback, and any other request is served from the embedded assets with fixed headers.
 * register_asset_scheme keeps the context pointer and that callback in a heap-allocated
 * SchemeHandlers, which WebKit deletes through the destroy callback given with the scheme.
 */
#include "asset_scheme.hpp"

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <string_view>

#include "../asset_protocol.hpp"
#include "../context.hpp"
#include "../ipc_message.hpp"

namespace shell::gtk {
namespace {

// The body is wrapped as GBytes behind a memory stream whose length is the body size. The local
// references to response, stream and bytes are dropped only after the request has been finished
// with the response.
void finish(WebKitURISchemeRequest* request, const AssetResponse& response,
            const std::string& csp) {
  auto* bytes = g_bytes_new(response.body.data(), response.body.size());
  auto* stream = g_memory_input_stream_new_from_bytes(bytes);
  auto* answer = webkit_uri_scheme_response_new(stream, static_cast<gint64>(response.body.size()));
  // A null reason phrase leaves WebKit to pick the text that goes with the status code.
  webkit_uri_scheme_response_set_status(answer, static_cast<guint>(response.status), nullptr);
  webkit_uri_scheme_response_set_content_type(answer, response.mime.c_str());
  auto* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Headers set here replace the content type given above, and with "nosniff" a style sheet
  // without one is refused.
  soup_message_headers_append(headers, "Content-Type", response.mime.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-cache");
  // Only pages get the Content-Security-Policy header, and only when a policy is configured;
  // scripts, styles and images are sent without it.
  if (response.is_page && !csp.empty()) {
    soup_message_headers_append(headers, "Content-Security-Policy", csp.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(answer, headers);
  webkit_uri_scheme_request_finish_with_response(request, answer);
  g_object_unref(answer);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

struct SchemeHandlers {
  const Context* context;
  std::function<void(WebKitURISchemeRequest*)> on_ipc_upload;
};

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto* handlers = static_cast<const SchemeHandlers*>(data);
  const auto* context = handlers->context;
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::string origin = context->config.asset_scheme + "://localhost/";
  if (!uri || std::string_view(uri).substr(0, origin.size()) != origin) {
    auto* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "unknown host");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // Both the method and the exact path must match; a GET to the upload path falls through and is
  // served as an asset.
  if (method && std::string_view(method) == "POST" && path && path == kIpcUploadPath) {
    handlers->on_ipc_upload(request);
    return;
  }
  // A request with no path is served as the root "/".
  auto response = serve_asset(*context->assets, path ? path : "/");
  finish(request, response, context->content_security_policy);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* web_context, const Context& context,
                           std::function<void(WebKitURISchemeRequest*)> on_ipc_upload) {
  const auto& scheme = context.config.asset_scheme;
  webkit_web_context_register_uri_scheme(
      web_context, scheme.c_str(), &on_request,
      new SchemeHandlers{&context, std::move(on_ipc_upload)},
      [](gpointer data) { delete static_cast<SchemeHandlers*>(data); });
  auto* security = webkit_web_context_get_security_manager(web_context);
  // Marking the scheme secure and CORS-enabled is what lets the page use it as a normal origin for
  // its own loads and fetches.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace shell::gtk
