/*
 * Holds the rules the transfer applies between hops: which statuses count as redirects, how a
 * Location value is resolved against the current URL with libcurl's URL parser, and how the next
 * request is derived from the previous one.
 */
#include "redirect.hpp"

#include <algorithm>

#include "curl_handles.hpp"

namespace shell::http {

namespace {

bool same_origin(const acl::Url& a, const acl::Url& b) {
  // Ports are compared through effective_port rather than only as written.
  return a.scheme == b.scheme && a.host == b.host && a.effective_port() == b.effective_port();
}

void drop_fields(HeaderFields& headers, std::initializer_list<std::string_view> names) {
  std::erase_if(headers, [&](const auto& field) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view name) { return is_field_named(field.first, name); });
  });
}

}  // namespace

bool is_redirect_status(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

Result<std::string> resolve_location(const acl::Url& base, std::string_view location) {
  ensure_curl_initialized();
  UrlHandle url(curl_url());
  if (!url) return make_error("out of memory");
  std::string location_text(location);
  // The base is set first and then the Location, so a relative value such as "../b" resolves
  // against the base and an absolute one replaces it.
  if (curl_url_set(url.get(), CURLUPART_URL, wire_url(base).c_str(), 0) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, location_text.c_str(), 0) != CURLUE_OK)
    return make_error("invalid redirect location");
  char* resolved = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &resolved, 0) != CURLUE_OK)
    return make_error("invalid redirect location");
  std::string text(resolved);
  curl_free(resolved);
  return text;
}

FetchRequest follow_redirect(FetchRequest previous, long status, acl::Url target) {
  // A POST answered by 302 becomes a GET, but a PUT answered by 302 keeps its method and body; 307
  // and 308 change only the URL.
  bool to_get = (status == 303 && previous.method != "GET" && previous.method != "HEAD") ||
                ((status == 301 || status == 302) && previous.method == "POST");
  if (to_get) {
    previous.method = "GET";
    previous.body.reset();
    drop_fields(previous.headers,
                {"content-encoding", "content-language", "content-location", "content-type"});
  }
  if (!same_origin(previous.url, target)) drop_fields(previous.headers, {"authorization"});
  previous.url = std::move(target);
  return previous;
}

}  // namespace shell::http
