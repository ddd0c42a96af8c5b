#include "commands/known_folders.hpp"

namespace murvel {

KnownFolders resolve_known_folders(const shell::GetEnv& env) {
  // Only the user folders are read; the identifier names the app's own ones.
  auto folders = shell::resolve_app_folders("", env);
  if (!folders) return {};
  return {folders->desktop, folders->documents, folders->home};
}

}  // namespace murvel
