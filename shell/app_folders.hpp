#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "result.hpp"

namespace shell {

// The folders the application works in, all named after its identifier where they are
// its own. On Linux: the XDG base and user directories; on Windows: %APPDATA%.
struct AppFolders {
  std::filesystem::path config;  // the database lives here
  std::filesystem::path data;    // local recordings, caches
  std::filesystem::path cache;   // web-view caches
  std::filesystem::path home;
  std::optional<std::filesystem::path> desktop;
  std::optional<std::filesystem::path> documents;
  std::optional<std::filesystem::path> downloads;
  std::filesystem::path temp;
};

using GetEnv = std::function<std::optional<std::string>(const char*)>;

// Reads the process environment.
std::optional<std::string> process_env(const char* name);

// Fails when neither the XDG variables nor HOME say where the user's folders are.
Result<AppFolders> resolve_app_folders(const std::string& identifier,
                                       const GetEnv& env = process_env);

}  // namespace shell
