/*
 * Builds the path guard for the app's own commands from the app's data and config folders, the
 * recorder-drive scope and the paths chosen in the session.
 */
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
  return shell::acl::OwnCommandGuard(
      std::move(folders), {recorder_drive_scope(app.config().scope_lists), "the recorder drive"},
      app.session_paths());
}

shell::Scope recorder_drive_scope(const shell::ScopeLists& lists) {
  shell::Scope scope;
  // Entries from both named lists are appended into one allow list; a missing list adds nothing,
  // and duplicates are kept.
  for (const char* name : {"recorderDrives", "driveLetters"}) {
    if (auto list = lists.find(name); list != lists.end())
      scope.allow.insert(scope.allow.end(), list->second.begin(), list->second.end());
  }
  return scope;
}

}  // namespace murvel
