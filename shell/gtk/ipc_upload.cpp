#include "ipc_upload.hpp"

#include <cstdio>
#include <optional>
#include <string>

#include "gtk_window.hpp"
#include "main_thread.hpp"

namespace shell::gtk {
namespace {

// Far above any call the app makes; a body past it is refused rather than held in memory.
constexpr std::size_t kMaxUploadBytes = std::size_t{1} << 30;
constexpr std::size_t kReadChunk = std::size_t{4} << 20;

void finish_error(WebKitURISchemeRequest* request, const char* text) {
  auto* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, text);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void finish_empty(WebKitURISchemeRequest* request) {
  auto* stream = g_memory_input_stream_new();
  auto* response = webkit_uri_scheme_response_new(stream, 0);
  webkit_uri_scheme_response_set_status(response, 204, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

// One request and its body. The page's request is answered when this goes, on the UI
// thread, however the reading ended (or if it never ran because the app was shutting down).
class Upload {
 public:
  Upload(WebKitURISchemeRequest* request, GInputStream* body)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))), body_(body) {}
  Upload(const Upload&) = delete;
  Upload& operator=(const Upload&) = delete;

  ~Upload() {
    post_to_main([request = request_, body = body_, read = read_] {
      if (read)
        finish_empty(request);
      else
        finish_error(request, "the call's body could not be read");
      g_object_unref(body);
      g_object_unref(request);
    });
  }

  // Blocks until the whole body is in.
  std::optional<std::string> read() {
    std::string text;
    GError* error = nullptr;
    while (true) {
      if (text.size() > kMaxUploadBytes) {
        std::fprintf(stderr, "[shell] refused a call body over %zu bytes\n", kMaxUploadBytes);
        return std::nullopt;
      }
      std::size_t at = text.size();
      text.resize(at + kReadChunk);
      gssize got = g_input_stream_read(body_, text.data() + at, kReadChunk, nullptr, &error);
      if (got < 0) {
        std::fprintf(stderr, "[shell] could not read a call body: %s\n", error->message);
        g_error_free(error);
        return std::nullopt;
      }
      text.resize(at + static_cast<std::size_t>(got));
      if (got == 0) break;
    }
    read_ = true;
    return text;
  }

 private:
  WebKitURISchemeRequest* request_;
  GInputStream* body_;
  bool read_ = false;
};

}  // namespace

void receive_ipc_upload(WebKitURISchemeRequest* request, const std::shared_ptr<BackendHost>& host) {
  auto* view = webkit_uri_scheme_request_get_web_view(request);
  std::shared_ptr<GtkWebWindow> sender;
  for (const auto& window : host->windows()) {
    auto candidate = std::dynamic_pointer_cast<GtkWebWindow>(window);
    if (candidate && view && candidate->web_view() == view) sender = candidate;
  }
  if (!sender) return finish_error(request, "no window of the app sent this call");
  auto* body = webkit_uri_scheme_request_get_http_body(request);
  if (!body) return finish_error(request, "the call has no body");
  auto upload = std::make_shared<Upload>(request, body);
  host->ipc_upload(sender, [upload] { return upload->read(); });
}

}  // namespace shell::gtk
