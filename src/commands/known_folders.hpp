#pragma once

#include <filesystem>
#include <optional>

#include "shell/app_folders.hpp"

namespace murvel {

// The user's folders that exported files may go to; a folder the system does not know
// stays empty.
struct KnownFolders {
  std::optional<std::filesystem::path> desktop;
  std::optional<std::filesystem::path> documents;
  std::optional<std::filesystem::path> home;
};

// Linux: the XDG user directories (user-dirs.dirs, else $HOME/Desktop, $HOME/Documents);
// Windows: the shell's known folders. `env` is only read on Linux. Thread-safe.
KnownFolders resolve_known_folders(const shell::GetEnv& env = shell::process_env);

}  // namespace murvel
