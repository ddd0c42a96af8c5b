#pragma once

#include <optional>
#include <string>

#include "commands/output_path.hpp"
#include "shell/result.hpp"

namespace murvel {

struct DownloadAudioRequest {
  std::string url;
  std::string filename;
  std::optional<std::string> output_path;
};

struct DownloadLimits {
  long connect_seconds = 15;
  // Less than a byte a second for this long ends the download as stalled.
  long stall_seconds = 30;
  long max_redirects = 5;
};

// GETs the URL (https, or http to this computer, for every hop) and streams the body into
// a file beside the target that replaces it once complete; answers the written path.
// Blocks: for the worker pool. A failed download leaves any older file as it was.
shell::Result<std::string> download_audio_file(const DownloadAudioRequest& request,
                                               const OutputPathRules& rules,
                                               const DownloadLimits& limits = {});

}  // namespace murvel
