/*
 * Records the files and folders the user picked or dropped. They are stored normalised so that
 * contains can compare them with the normalised paths the checks pass in. Adds take a unique lock
 * and queries a shared one, and normalisation happens before the lock is taken.
 */
#include "shell/acl/session_paths.hpp"

#include <mutex>
#include <system_error>

#include "shell/acl/path_scope.hpp"

namespace shell::acl {

namespace fs = std::filesystem;

Result<void> SessionPaths::add_file(const fs::path& path) {
  auto normalized = normalize_path(path);
  // A path that cannot be normalised is not recorded, and the caller gets the reason.
  if (!normalized) return make_error(normalized.error());
  std::unique_lock lock(mutex_);
  files_.insert(*normalized);
  return {};
}

Result<void> SessionPaths::add_folder(const fs::path& path) {
  auto normalized = normalize_path(path);
  if (!normalized) return make_error(normalized.error());
  std::unique_lock lock(mutex_);
  folders_.insert(*normalized);
  return {};
}

Result<void> SessionPaths::add_dropped(const fs::path& path) {
  // A missing or unreadable path makes is_directory report false through the error code, so such a
  // path is recorded as a file.
  std::error_code error;
  return fs::is_directory(path, error) ? add_folder(path) : add_file(path);
}

Result<void> SessionPaths::add_save_target(const fs::path& path) {
  auto normalized = normalize_path(path);
  if (!normalized) return make_error(normalized.error());
  std::unique_lock lock(mutex_);
  // A save target also goes into files_, so contains admits it without a separate lookup.
  files_.insert(*normalized);
  save_targets_.insert(*normalized);
  return {};
}

bool SessionPaths::is_save_target(const fs::path& normalized) const {
  std::shared_lock lock(mutex_);
  return save_targets_.contains(normalized);
}

bool SessionPaths::contains(const fs::path& normalized) const {
  std::shared_lock lock(mutex_);
  if (files_.contains(normalized)) return true;
  // Walks the picked folders one by one; is_within compares whole components.
  for (const auto& folder : folders_) {
    if (is_within(normalized, folder)) return true;
  }
  return false;
}

}  // namespace shell::acl
