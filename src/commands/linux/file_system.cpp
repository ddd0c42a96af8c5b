/*
 * Linux filesystem helpers built on std::filesystem's error-code overloads, so failures come back
 * as the system's message instead of exceptions.
 */
#include "commands/file_system.hpp"

#include <cerrno>
#include <system_error>

namespace murvel {

namespace fs = std::filesystem;

shell::Result<fs::path> canonical_path(const fs::path& path) {
  std::error_code error;
  auto canonical = fs::canonical(path, error);
  if (error) return shell::make_error(error.message());
  return canonical;
}

bool is_link(const fs::path& path) {
  std::error_code error;
  // A path that cannot be examined counts as not a link.
  return fs::is_symlink(fs::symlink_status(path, error));
}

std::string link_refused_text() {
  return std::error_code(ELOOP, std::system_category()).message();
}

}  // namespace murvel
