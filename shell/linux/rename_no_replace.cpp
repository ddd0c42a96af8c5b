/*
 * Renames with renameat2 and RENAME_NOREPLACE, so the kernel checks for an existing target and
 * renames in one step. EEXIST maps to target_exists and any other error to failed.
 */
#include "../rename_no_replace.hpp"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>

namespace shell {

RenameOutcome rename_no_replace(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return RenameOutcome::renamed;
  }
  return errno == EEXIST ? RenameOutcome::target_exists : RenameOutcome::failed;
}

}  // namespace shell
