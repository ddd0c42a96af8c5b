#include "shell/acl/own_command_guard.hpp"

#include "shell/acl/path_scope.hpp"
#include "shell/acl/url.hpp"

namespace shell::acl {

namespace fs = std::filesystem;

OwnCommandGuard::OwnCommandGuard(std::vector<fs::path> app_folders, ExtraPlaces extra_places,
                                 std::shared_ptr<const SessionPaths> session_paths)
    : app_folders_(std::move(app_folders)),
      extra_places_(std::move(extra_places)),
      session_paths_(std::move(session_paths)) {}

Result<fs::path> OwnCommandGuard::check_path(const fs::path& path) const {
  auto normalized = normalize_path(path);
  if (!normalized) return make_error("invalid path " + path.string() + ": " + normalized.error());
  // Folders are normalised on every call: they may be created, or be reached through a
  // symlink, after the guard was made.
  for (const auto& folder : app_folders_) {
    auto root = normalize_path(folder);
    if (root && is_within(*normalized, *root)) return *normalized;
  }
  if (scope_path_verdict(extra_places_.scope, *normalized, PathVariables{}) == PathVerdict::Allowed)
    return *normalized;
  if (session_paths_ && session_paths_->contains(*normalized)) return *normalized;
  std::string places = "the app's folders";
  if (!extra_places_.described_as.empty()) places += ", " + extra_places_.described_as;
  return make_error("path not allowed: " + path.string() + " is outside " + places +
                    " and the files you chose");
}

Result<void> OwnCommandGuard::check_url(std::string_view text) const {
  return check_own_command_url(text);
}

Result<void> check_own_command_url(std::string_view text) {
  auto url = parse_url(text);
  // The text is not echoed: a URL that fails to parse may still carry a token.
  if (!url) return make_error("url not allowed: " + url.error());
  if (url->scheme == "https" && !url->host.empty()) return {};
  if (url->scheme == "http" && is_loopback_host(url->host)) return {};
  return make_error("url not allowed: only https, or http to this computer, may be used: " +
                    url->without_query());
}

}  // namespace shell::acl
