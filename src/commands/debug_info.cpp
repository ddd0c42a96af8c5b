/*
 * Gathers the platform string, app version and database path into DebugInfo, and turns it into
 * JSON with a fixed key order. The path is resolved from the same URL the SQL plugin opens.
 */
#include "debug_info.hpp"

#include "lib/database_migrations.hpp"
#include "platform_info.hpp"
#include "shell/plugins/sql/database_url.hpp"

namespace murvel {

// ordered_json keeps insertion order, so the keys come out as written here.
nlohmann::ordered_json to_json(const DebugInfo& info) {
  nlohmann::ordered_json out;
  out["is_development"] = info.is_development;
  out["platform"] = info.platform;
  out["version"] = info.version;
  out["db_path"] = info.db_path;
  return out;
}

// Resolved the way the SQL plugin resolves the URL it opens, so the two name one file.
shell::Result<std::string> database_path(const std::string& identifier, const shell::GetEnv& env) {
  auto folders = shell::resolve_app_folders(identifier, env);
  // Both failures give the same message, so callers cannot tell which step failed.
  if (!folders) return shell::make_error("Unable to determine database path");
  auto file = shell::sql::database_file(kDatabaseUrl, folders->config);
  if (!file) return shell::make_error("Unable to determine database path");
  return file->string();
}

DebugInfo get_debug_info(const std::string& app_version, const std::string& identifier) {
  DebugInfo info;
  // Platform name and OS version joined by one space.
  info.platform = std::string(platform_name()) + " " + os_version();
  info.version = app_version;
  auto path = database_path(identifier);
  // A path that cannot be resolved is shown as "Unknown"; is_development is left false here.
  info.db_path = path ? *path : "Unknown";
  return info;
}

}  // namespace murvel
