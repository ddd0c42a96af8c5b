#pragma once

#include <chrono>
#include <string>

#include "shell/acl/own_command_guard.hpp"
#include "shell/result.hpp"

namespace murvel {

struct UploadFileArgs {
  std::string file_path;
  std::string url;  // a presigned PUT address
  std::string content_type;
};

struct UploadLimits {
  std::chrono::milliseconds connect{15'000};
  // Less than a byte a second moving for this long ends the upload, so a stalled storage
  // connection cannot hold the upload queue for ever. A whole transfer has no limit.
  std::chrono::seconds stall{30};
};

// Sends the file with one HTTP PUT, streamed from disk: memory stays flat whatever its
// size. The path and URL are checked by `guard` before the file is opened. Fails with
// "Failed to open file '{path}': {why}", "Failed to read file metadata '{path}': {why}",
// "File is empty: {path}", "Upload request failed: {why}" or
// "S3 upload failed with status {code and phrase}: {response text}".
// Blocks until the transfer ends; may be called from any thread, several at once.
shell::Result<void> upload_file_to_url(const UploadFileArgs& args,
                                       const shell::acl::OwnCommandGuard& guard,
                                       const UploadLimits& limits = {});

}  // namespace murvel
