#pragma once

#include <filesystem>
#include <string_view>

#include "shell/acl/path_scope.hpp"
#include "shell/acl/session_paths.hpp"
#include "shell/plugin.hpp"
#include "shell/result.hpp"

namespace shell::acl {

// The checks the fs, http and opener plugins run on a call the capability set admitted.
// Each looks at the grant's command scope and the plugin's global scope together (deny
// wins over allow) and fails with the text the page sees.

// fs: "forbidden path: {path}". Session paths admit what the user picked or dropped.
// Answers the normalised path, which is the one to act on.
Result<std::filesystem::path> check_fs_path(const Grant& grant, const std::filesystem::path& path,
                                            const PathVariables& variables,
                                            const SessionPaths& session);

// http fetch: "url not allowed on the configured scope: {url}".
Result<void> check_fetch_url(const Grant& grant, std::string_view url);

// opener open_url: "Not allowed to open url {url}".
Result<void> check_open_url(const Grant& grant, std::string_view url);

// opener open_path and reveal_item_in_dir: "Not allowed to open path {path}".
Result<std::filesystem::path> check_open_path(const Grant& grant, const std::filesystem::path& path,
                                              const PathVariables& variables);

}  // namespace shell::acl
