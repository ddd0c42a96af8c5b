/*
 * Turns a "sqlite:<name>" URL into a path under `folder`, refusing other schemes, empty or
 * absolute names, names with no file name at the end (such as "sqlite:dir/") and any ".."
 * component.
 */
#include "database_url.hpp"

namespace shell::sql {

Result<std::filesystem::path> database_file(const std::string& url,
                                            const std::filesystem::path& folder) {
  constexpr std::string_view kScheme = "sqlite:";
  if (url.rfind(kScheme, 0) != 0) {
    return make_error("unsupported database URL " + url + ": only sqlite: URLs are supported");
  }
  std::filesystem::path name(url.substr(kScheme.size()));
  if (name.empty() || name.has_root_path() || !name.has_filename()) {
    return make_error("invalid database URL " + url + ": expected sqlite:<file name>");
  }
  // The check runs on each path component, so "sqlite:a/../b.db" is refused as well.
  for (const auto& part : name) {
    if (part == "..") {
      return make_error("invalid database URL " + url + ": the file must stay in the app's folder");
    }
  }
  return (folder / name).lexically_normal();
}

}  // namespace shell::sql
