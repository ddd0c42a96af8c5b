#pragma once

#include <filesystem>
#include <set>
#include <shared_mutex>

#include "shell/result.hpp"

namespace shell::acl {

// Paths the user chose in a file dialog or dropped on a window during this run. They join
// the file-system scope until the process ends, so saving to a folder the user picked, or
// importing a file they dropped, works without widening the configured scopes.
// Every method may be called from any thread.
class SessionPaths {
 public:
  // Exactly this file, whether or not it exists yet (a save dialog picks a new name).
  Result<void> add_file(const std::filesystem::path& path);
  // The folder and everything below it.
  Result<void> add_folder(const std::filesystem::path& path);
  // A dropped path: a folder joins with its contents, anything else as the file alone.
  Result<void> add_dropped(const std::filesystem::path& path);
  // The save dialog's answer: a file like add_file, and also one of the few places our own
  // export commands may write to outside the user's Desktop and Documents.
  Result<void> add_save_target(const std::filesystem::path& path);

  // `normalized` must come from normalize_path.
  bool contains(const std::filesystem::path& normalized) const;
  // `normalized` must come from normalize_path.
  bool is_save_target(const std::filesystem::path& normalized) const;

 private:
  mutable std::shared_mutex mutex_;
  std::set<std::filesystem::path> files_;
  std::set<std::filesystem::path> folders_;
  std::set<std::filesystem::path> save_targets_;
};

}  // namespace shell::acl
