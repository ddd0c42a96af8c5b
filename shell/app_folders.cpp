/*
 * Works out where the application keeps its configuration, data and cache, and where the user's
 * home, desktop, documents, downloads and temporary folders are. On Windows it asks the shell's
 * known folders and ignores the environment. Elsewhere it reads the XDG base variables, the
 * user-dirs.dirs file and HOME through the injected GetEnv, so a caller can pass any environment.
 * Each per-app folder is a base folder joined with the identifier.
 */
#include "app_folders.hpp"

#ifdef _WIN32
// windows.h must come first: the known-folder headers build on its macros.
#include <windows.h>
//
#include <knownfolders.h>
#include <shlobj.h>
#endif

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace shell {
namespace fs = std::filesystem;

std::optional<std::string> process_env(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to the empty string counts as unset, so callers fall back to their defaults for
  // it.
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

namespace {

#ifdef _WIN32
std::optional<fs::path> windows_known_folder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &path);
  std::optional<fs::path> folder;
  // Only a successful call that returned a buffer yields a folder; any failure leaves the optional
  // empty.
  if (SUCCEEDED(result) && path) folder = fs::path(path);
  // The buffer is the caller's to free even when the call failed.
  CoTaskMemFree(path);
  return folder;
}
#else

fs::path base_dir(const GetEnv& env, const char* variable, const fs::path& home,
                  const char* fallback) {
  // A relative value is ignored like a missing one: XDG_CACHE_HOME="cache" still gives
  // home/.cache.
  if (auto value = env(variable); value && fs::path(*value).is_absolute()) return *value;
  return home / fallback;
}

// Reads one entry of user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop".
std::optional<fs::path> user_dir(const GetEnv& env, const fs::path& config_home,
                                 const fs::path& home, const std::string& key,
                                 const char* fallback) {
  // An environment variable of the same name wins over the file.
  if (auto value = env(key.c_str()); value && fs::path(*value).is_absolute()) return *value;
  std::ifstream file(config_home / "user-dirs.dirs");
  std::string line;
  while (std::getline(file, line)) {
    // A line counts only if it starts exactly with the key and "="; the first such line decides
    // and later lines are never read.
    if (line.rfind(key + "=", 0) != 0) continue;
    auto value = line.substr(key.size() + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // For "$HOME/Desktop" the rest after the five characters of "$HOME" is "/Desktop", whose
    // relative part "Desktop" is joined to home.
    if (value.rfind("$HOME", 0) == 0) return home / fs::path(value.substr(5)).relative_path();
    if (fs::path(value).is_absolute()) return fs::path(value);
    // A value that is neither under $HOME nor absolute gives no folder at all, not the fallback.
    return std::nullopt;
  }
  // Reached when the file is missing or holds no line for the key.
  return home / fallback;
}
#endif

}  // namespace

Result<AppFolders> resolve_app_folders(const std::string& identifier, const GetEnv& env) {
#ifdef _WIN32
  // The shell's known folders, as wide strings: a profile path outside the ANSI code page
  // survives, where the narrow environment would have mangled it.
  (void)env;
  auto appdata = windows_known_folder(FOLDERID_RoamingAppData);
  auto profile = windows_known_folder(FOLDERID_Profile);
  if (!appdata || !profile) return make_error("Unable to determine the application folders");
  AppFolders folders;
  folders.config = *appdata / fs::path(identifier);
  // On Windows, data shares the config folder and the cache is a subfolder of it.
  folders.data = folders.config;
  folders.cache = folders.config / "cache";
  folders.home = *profile;
  folders.desktop = windows_known_folder(FOLDERID_Desktop);
  folders.documents = windows_known_folder(FOLDERID_Documents);
  folders.downloads = windows_known_folder(FOLDERID_Downloads);
  folders.temp = fs::temp_directory_path();
  return folders;
#else
  auto home_value = env("HOME");
  if (!home_value || !fs::path(*home_value).is_absolute()) {
    return make_error("Unable to determine the application folders: HOME is not set");
  }
  fs::path home = *home_value;
  auto config_home = base_dir(env, "XDG_CONFIG_HOME", home, ".config");
  AppFolders folders;
  folders.home = home;
  folders.config = config_home / identifier;
  folders.data = base_dir(env, "XDG_DATA_HOME", home, ".local/share") / identifier;
  folders.cache = base_dir(env, "XDG_CACHE_HOME", home, ".cache") / identifier;
  folders.desktop = user_dir(env, config_home, home, "XDG_DESKTOP_DIR", "Desktop");
  folders.documents = user_dir(env, config_home, home, "XDG_DOCUMENTS_DIR", "Documents");
  folders.downloads = user_dir(env, config_home, home, "XDG_DOWNLOAD_DIR", "Downloads");
  // TMPDIR is taken as it is, without the absoluteness check the other variables get.
  folders.temp = env("TMPDIR").value_or("/tmp");
  return folders;
#endif
}

}  // namespace shell
