#pragma once

#include <filesystem>

namespace shell {

enum class RenameOutcome { renamed, target_exists, failed };

// Renames `from` to `to` only when `to` does not exist, atomically: a file another program
// created under that name in the meantime is never replaced.
RenameOutcome rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace shell
