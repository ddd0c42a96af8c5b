/*
 * Downloads a URL into a file at the requested or default output path. Redirects are followed by
 * hand, so each hop's URL passes the own-command check before it is fetched. Each hop runs on one
 * reset libcurl handle, and the body callback writes only 2xx bodies into a ReplacingFile shared
 * across hops and created on the first byte. After the loop, the file is committed and its path
 * returned; create, write, status and transport failures each get their own message.
 */
#include "commands/download_audio_file.hpp"

#include <curl/curl.h>

#include "commands/file_names.hpp"
#include "commands/http_status_text.hpp"
#include "commands/replacing_file.hpp"
#include "shell/acl/own_command_guard.hpp"
#include "shell/plugins/http/curl_handles.hpp"

namespace murvel {

namespace fs = std::filesystem;

namespace {

// 512 KiB read buffer per transfer.
constexpr long kReadBufferBytes = 512 * 1024;

// One GET without following redirects; the body goes into the file only for a 2xx answer.
struct Hop {
  CURL* curl = nullptr;
  const fs::path* target = nullptr;
  // Points at the caller's optional, so a file created during one hop is the one committed at the
  // end.
  std::optional<ReplacingFile>* file = nullptr;
  long status = 0;
  // The callback can only return a count, so it leaves its failure text here for the caller to
  // report.
  std::string create_error;
  std::string write_error;

  bool success() const { return status >= 200 && status < 300; }

  // Creates the file on first use; later calls find it open and do nothing.
  shell::Result<void> open_file() {
    if (*file) return {};
    auto created = ReplacingFile::create(*target);
    if (!created) return shell::make_error(created.error());
    file->emplace(std::move(*created));
    return {};
  }
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* hop = static_cast<Hop*>(user);
  std::size_t length = size * count;
  // Read here because the head has arrived before any body bytes, so the status is known.
  curl_easy_getinfo(hop->curl, CURLINFO_RESPONSE_CODE, &hop->status);
  // Redirect and error bodies are not read; a short count ends the transfer.
  if (!hop->success()) return 0;
  // Exceptions must not cross libcurl's C callback, so any throw is turned into a short count.
  try {
    if (auto opened = hop->open_file(); !opened) {
      hop->create_error = opened.error();
      return 0;
    }
    if (auto written = (*hop->file)->write(data, length); !written) {
      hop->write_error = written.error();
      return 0;
    }
  } catch (...) {
    hop->write_error = "out of memory";
    return 0;
  }
  // Returning the full length tells libcurl to carry on.
  return length;
}

shell::Result<fs::path> target_of(const DownloadAudioRequest& request,
                                  const OutputPathRules& rules) {
  if (request.output_path) return validate_output_path(*request.output_path, rules);
  // The fallback name is used by sanitize_file_name when the request's filename will not do.
  return desktop_output_path(sanitize_file_name(request.filename, "recording-audio.m4a"),
                             rules.folders);
}

}  // namespace

shell::Result<std::string> download_audio_file(const DownloadAudioRequest& request,
                                               const OutputPathRules& rules,
                                               const DownloadLimits& limits) {
  auto target = target_of(request, rules);
  if (!target) return shell::make_error(target.error());

  if (!shell::http::ensure_curl_initialized())
    return shell::make_error("Failed to download audio: the HTTP client could not start");
  shell::http::EasyHandle handle(curl_easy_init());
  if (!handle)
    return shell::make_error("Failed to download audio: the HTTP client could not start");
  CURL* curl = handle.get();

  std::optional<ReplacingFile> file;
  std::string url = request.url;
  // Counts redirects already followed. With max_redirects 5, five are followed and the sixth
  // Location is refused.
  for (long redirects = 0;; ++redirects) {
    // Every hop is checked: libcurl would follow a redirect to file: or to any http host.
    if (auto allowed = shell::acl::check_own_command_url(url); !allowed)
      return shell::make_error("Failed to download audio: " + allowed.error());

    Hop hop;
    hop.curl = curl;
    hop.target = &*target;
    hop.file = &file;
    char error_text[CURL_ERROR_SIZE] = "";
    // Clears every option from the previous hop, including the write target.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only http and https are allowed, even for the first URL.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connect_seconds);
    // Fewer than 1 byte a second for stall_seconds aborts the transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.stall_seconds);
    // Larger reads mean fewer writes to the file; memory stays this one buffer.
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kReadBufferBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &hop);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);

    CURLcode code = curl_easy_perform(curl);
    // Read again because a response with no body never ran the callback.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &hop.status);
    if (!hop.create_error.empty())
      return shell::make_error("Failed to create audio file: " + hop.create_error);
    if (!hop.write_error.empty())
      return shell::make_error("Failed to write audio file: " + hop.write_error);

    // A 3xx response without a Location falls through to the status check below and fails there.
    if (hop.status >= 300 && hop.status < 400) {
      char* location = nullptr;
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
      if (location) {
        if (redirects >= limits.max_redirects)
          return shell::make_error("Failed to download audio: too many redirects");
        url = location;
        continue;
      }
    }
    // Status 0 means no response arrived, which is left for the transport error below.
    if (hop.status != 0 && !hop.success())
      return shell::make_error("Download failed with status: " + http_status_text(hop.status));
    if (code != CURLE_OK) {
      std::string detail = *error_text ? error_text : curl_easy_strerror(code);
      // Once a success head arrived, a failure is the body's.
      if (hop.success()) return shell::make_error("Failed to read audio data: " + detail);
      return shell::make_error("Failed to download audio: " + detail);
    }
    // A 2xx response with an empty body never ran the callback, so the file is created here and an
    // empty file results.
    if (auto opened = hop.open_file(); !opened)
      return shell::make_error("Failed to create audio file: " + opened.error());
    break;
  }
  // Reached only after open_file succeeded, so file is set.
  if (auto committed = file->commit(); !committed)
    return shell::make_error("Failed to write audio file: " + committed.error());
  // Returns the text of the path that was written.
  return path_text(*target);
}

}  // namespace murvel
