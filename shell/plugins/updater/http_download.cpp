/*
 * Downloads a URL into memory with libcurl under address, size and time limits. http_download
 * checks the address, configures one easy handle and runs it. on_body collects each chunk into a
 * Transfer, which enforces the byte limit and tells the observer when the body starts and how much
 * arrived. The result is then sorted into an oversize error, an HTTP status error, another
 * failure, or the status and body.
 */
#include "http_download.hpp"

#include <curl/curl.h>

#include <string>

#include "shell/acl/url.hpp"
#include "shell/plugins/http/curl_handles.hpp"

namespace shell::updater {

namespace {

constexpr long kConnectSeconds = 30;
// Less than a byte a second for this long counts as a stalled server.
constexpr long kStallSeconds = 60;
constexpr long kMaxRedirects = 5;

// Handed to libcurl as the write callback's user pointer; limits and observer point at the
// caller's arguments, which outlive the blocking perform.
struct Transfer {
  Transfer(CURL* handle, const DownloadLimits& limits, const DownloadObserver& observer)
      : handle(handle), limits(&limits), observer(&observer) {}

  CURL* handle;
  const DownloadLimits* limits;
  const DownloadObserver* observer;
  std::vector<std::uint8_t> body;
  bool started = false;
  bool too_large = false;

  // Called on the first chunk, or after a success with no body, and guarded by `started`, so the
  // observer's started callback never fires twice.
  void start() {
    started = true;
    if (!observer->started) return;
    curl_off_t length = -1;
    // Stays -1 when the server sent no Content-Length, which becomes an absent length.
    curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    observer->started(length >= 0 ? std::optional<std::uint64_t>(length) : std::nullopt);
  }
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::size_t length = size * count;
  // Nothing may escape into libcurl; a short count makes it abort the transfer.
  try {
    if (!transfer->started) transfer->start();
    // Checked before appending. With max_bytes 100 and 90 bytes held, a 20-byte chunk makes 110
    // and aborts the transfer without being stored.
    if (transfer->body.size() + length > transfer->limits->max_bytes) {
      transfer->too_large = true;
      return 0;
    }
    transfer->body.insert(transfer->body.end(), data, data + length);
    if (transfer->observer->received) transfer->observer->received(length);
    return length;
  } catch (...) {
    return 0;
  }
}

Result<void> check_address(const acl::Url& url) {
  if (url.scheme == "https" || (url.scheme == "http" && acl::is_loopback_host(url.host))) return {};
  return make_error("refusing to download " + url.without_query() +
                    ": only https, or http to this computer, is allowed");
}

}  // namespace

Result<DownloadedBody> http_download(std::string_view url, const DownloadLimits& limits,
                                     const DownloadObserver& observer) {
  auto parsed = acl::parse_url(url);
  if (!parsed) return make_error("not a valid download URL: " + parsed.error());
  if (auto allowed = check_address(*parsed); !allowed) return make_error(allowed.error());
  const std::string shown = parsed->without_query();

  if (!http::ensure_curl_initialized()) return make_error("the download library could not start");
  http::EasyHandle handle(curl_easy_init());
  if (!handle) return make_error("the download library could not start");

  Transfer transfer(handle.get(), limits, observer);
  char error_text[CURL_ERROR_SIZE] = "";
  const std::string target(url);
  CURL* curl = handle.get();
  curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects may not fall back to http, even when the download started over http to a loopback
  // host.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Turns any status from 400 up into CURLE_HTTP_RETURNED_ERROR instead of a body.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.total_seconds);
  // Lets libcurl refuse early when the announced length is already too large; on_body still covers
  // bodies sent without a length.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);

  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // Checked first because the write callback's refusal surfaces as a write error, which would
  // otherwise read as a generic failure.
  if (transfer.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    return make_error("the download from " + shown + " is larger than " +
                      std::to_string(limits.max_bytes) + " bytes");
  }
  if (code == CURLE_HTTP_RETURNED_ERROR) {
    return make_error("the server answered HTTP " + std::to_string(status) + " for " + shown);
  }
  if (code != CURLE_OK) {
    return make_error("could not download " + shown + ": " +
                      (*error_text ? std::string(error_text) : curl_easy_strerror(code)));
  }
  // An empty body never calls on_body, so the start is reported here.
  if (!transfer.started) transfer.start();
  return DownloadedBody{status, std::move(transfer.body)};
}

}  // namespace shell::updater
