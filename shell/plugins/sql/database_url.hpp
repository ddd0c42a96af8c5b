#pragma once

#include <filesystem>
#include <string>

#include "../../result.hpp"

namespace shell::sql {

// "sqlite:<name>" names a file inside `folder` (the app's configuration folder). Names
// that would reach outside it (absolute paths, "..") are refused.
Result<std::filesystem::path> database_file(const std::string& url,
                                            const std::filesystem::path& folder);

}  // namespace shell::sql
