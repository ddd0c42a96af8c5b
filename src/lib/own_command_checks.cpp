#include "own_command_checks.hpp"

#include "shell/app_folders.hpp"
#include "shell/context.hpp"

namespace murvel {

shell::acl::OwnCommandGuard own_command_guard(const shell::AppHandle& app) {
  std::vector<std::filesystem::path> folders;
  // Without resolvable folders only the drive and the user's choices remain allowed.
  if (auto resolved = shell::resolve_app_folders(app.config().identifier)) {
    folders = {resolved->data, resolved->config};
  }
  return shell::acl::OwnCommandGuard(std::move(folders), app.config().recorder_drives,
                                     app.session_paths());
}

}  // namespace murvel
