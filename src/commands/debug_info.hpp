#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "shell/app_folders.hpp"

namespace murvel {

struct DebugInfo {
  bool is_development = false;
  std::string platform;
  std::string version;
  std::string db_path;
};

// Keys in order: is_development, platform, version, db_path.
nlohmann::ordered_json to_json(const DebugInfo& info);

// The database file: murvel.db in the application's configuration folder.
shell::Result<std::string> database_path(const std::string& identifier,
                                         const shell::GetEnv& env = shell::process_env);

DebugInfo get_debug_info(const std::string& app_version, const std::string& identifier);

}  // namespace murvel
