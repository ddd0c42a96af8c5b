/*
 * Deletes the "cache" folder under the application-data folder and creates it again empty. A
 * missing folder counts as success, and each failing step yields its own message.
 */
#include "clear_app_cache.hpp"

#include <filesystem>

namespace murvel {
namespace fs = std::filesystem;

shell::Result<void> clear_app_cache(const std::string& identifier, const shell::GetEnv& env) {
  auto folders = shell::resolve_app_folders(identifier, env);
  if (!folders) return shell::make_error("Failed to get app data directory: " + folders.error());
  auto cache = folders->data / "cache";
  std::error_code error;
  // With an error code, exists returns false on failure too, so a path that cannot be checked is
  // also treated as nothing to clear.
  if (!fs::exists(cache, error)) return {};
  fs::remove_all(cache, error);
  if (error) return shell::make_error("Failed to remove cache directory: " + error.message());
  // Recreated so the folder still exists for later writes.
  fs::create_directories(cache, error);
  if (error) return shell::make_error("Failed to recreate cache directory: " + error.message());
  return {};
}

}  // namespace murvel
