#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "shell/acl/scope_set.hpp"
#include "shell/acl/session_paths.hpp"
#include "shell/plugin.hpp"
#include "shell/result.hpp"

namespace shell::acl {

// The check our own commands (upload, download, export, ...) run on the paths and URLs a
// page hands them. They are outside the capability set, so without this a page could
// make them read or write anywhere, or send a recording anywhere.
// Every method may be called from any thread.
class OwnCommandGuard {
 public:
  // `app_folders`: the app's data and configuration folders; they need not exist yet.
  // `recorder_drives`: {"path"} entries naming where the recorder's drive appears.
  OwnCommandGuard(std::vector<std::filesystem::path> app_folders, Scope recorder_drives,
                  std::shared_ptr<const SessionPaths> session_paths);

  // Inside an app folder, on the recorder's drive, or picked/dropped by the user in this
  // session. Answers the normalised path, which is the one to act on.
  Result<std::filesystem::path> check_path(const std::filesystem::path& path) const;

  // https anywhere, or http to this computer (localhost, 127.0.0.0/8, [::1]).
  Result<void> check_url(std::string_view url) const;

 private:
  std::vector<std::filesystem::path> app_folders_;
  Scope recorder_drives_;
  std::shared_ptr<const SessionPaths> session_paths_;
};

// https anywhere, or http to this computer (localhost, 127.0.0.0/8, [::1]). The refusal
// shows the URL without its query, which may carry a token. Thread-safe.
Result<void> check_own_command_url(std::string_view url);

// The recorder-drive entries of the scopes: its mount points and the drive letters.
Scope recorder_drive_scope(const ScopeSet& scopes);

}  // namespace shell::acl
