#pragma once

#include <filesystem>
#include <string_view>

#include "shell/app_folders.hpp"
#include "shell/plugin.hpp"
#include "shell/result.hpp"

namespace shell::acl {

// The folders behind the variables a path pattern may start with. The app fills them from
// the XDG folders (or the Windows known folders); an empty one matches nothing.
struct PathVariables {
  std::filesystem::path temp;      // $TEMP
  std::filesystem::path app_data;  // $APPDATA
  std::filesystem::path download;  // $DOWNLOAD
  std::filesystem::path desktop;   // $DESKTOP
};

// $APPDATA is the data folder (the one the path plugin calls "AppData"); a user folder
// the system does not know stays empty.
PathVariables path_variables_for(const AppFolders& folders);

// Made absolute, "." and ".." removed, then symlinks of the longest existing prefix
// resolved, so a link inside an allowed folder cannot lead outside it. Callers act on the
// answer, never on the path they were given: what was checked is what gets touched.
// Windows drive paths ("E:\x", "E:/x") are refused outside Windows, where removable
// drives are mount points.
Result<std::filesystem::path> normalize_path(const std::filesystem::path& path);

// A path pattern is absolute ("/media/*/BACKUP", "D:/**/*") or starts with one of the
// four variables; "*" matches within one component, "**" any number of whole components.
Result<void> validate_path_pattern(std::string_view pattern);

// `normalized` must come from normalize_path.
bool path_pattern_matches(std::string_view pattern, const std::filesystem::path& normalized,
                          const PathVariables& variables);

// The folder itself or anything below it, compared component by component so that
// "/a/bc" is not inside "/a/b". Both paths must be normalised.
bool is_within(const std::filesystem::path& path, const std::filesystem::path& folder);

enum class PathVerdict { Allowed, Denied, NotListed };

// Deny wins over allow. Only {"path"} entries are looked at.
PathVerdict scope_path_verdict(const Scope& scope, const std::filesystem::path& normalized,
                               const PathVariables& variables);

}  // namespace shell::acl
