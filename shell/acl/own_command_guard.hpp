#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/acl/session_paths.hpp"
#include "shell/plugin.hpp"
#include "shell/result.hpp"

namespace shell::acl {

// The check our own commands (upload, download, export, ...) run on the paths and URLs a
// page hands them. They are outside the capability set, so without this a page could
// make them read or write anywhere, or send the user's files anywhere.
// Every method may be called from any thread.
class OwnCommandGuard {
 public:
  // Further places the app lets its own commands reach, with the words a refusal uses
  // for them ("the backup disk").
  struct ExtraPlaces {
    Scope scope;  // {"path"} entries
    std::string described_as;
  };

  // `app_folders`: the app's data and configuration folders; they need not exist yet.
  OwnCommandGuard(std::vector<std::filesystem::path> app_folders, ExtraPlaces extra_places,
                  std::shared_ptr<const SessionPaths> session_paths);

  // Inside an app folder, in the extra places, or picked/dropped by the user in this
  // session. Answers the normalised path, which is the one to act on.
  Result<std::filesystem::path> check_path(const std::filesystem::path& path) const;

  // https anywhere, or http to this computer (localhost, 127.0.0.0/8, [::1]).
  Result<void> check_url(std::string_view url) const;

 private:
  std::vector<std::filesystem::path> app_folders_;
  ExtraPlaces extra_places_;
  std::shared_ptr<const SessionPaths> session_paths_;
};

// https anywhere, or http to this computer (localhost, 127.0.0.0/8, [::1]). The refusal
// shows the URL without its query, which may carry a token. Thread-safe.
Result<void> check_own_command_url(std::string_view url);

}  // namespace shell::acl
