#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/result.hpp"

namespace shell::updater {

struct DownloadLimits {
  std::size_t max_bytes = 0;
  // Whole-transfer limit in seconds; 0 leaves only the connect and stall limits, which
  // apply to every download.
  long total_seconds = 0;
};

// Called on the downloading thread as the body arrives.
struct DownloadObserver {
  // Once, before the first chunk; the length is absent when the server announced none.
  std::function<void(std::optional<std::uint64_t> content_length)> started;
  std::function<void(std::size_t chunk_length)> received;
};

struct DownloadedBody {
  long status = 0;  // 2xx; anything from 400 on is a failure
  std::vector<std::uint8_t> bytes;
};

// GET over https, or plain http to this computer (what tests serve); redirects may only
// lead to https. Blocks, so never on the UI thread. A body cut short, over `max_bytes` or
// stalled fails. Error texts show the URL without its query, which may hold a signature.
Result<DownloadedBody> http_download(std::string_view url, const DownloadLimits& limits,
                                     const DownloadObserver& observer = {});

}  // namespace shell::updater
