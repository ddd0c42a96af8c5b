#include "commands/known_folders.hpp"

// windows.h must come first: the shell headers build on its macros.
#include <windows.h>
//
#include <knownfolders.h>
#include <shlobj.h>

namespace murvel {

namespace {

std::optional<std::filesystem::path> known_folder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &path);
  std::optional<std::filesystem::path> folder;
  if (SUCCEEDED(result) && path) folder = std::filesystem::path(path);
  // The buffer is the caller's to free even when the call failed.
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

KnownFolders resolve_known_folders(const shell::GetEnv&) {
  return {known_folder(FOLDERID_Desktop), known_folder(FOLDERID_Documents),
          known_folder(FOLDERID_Profile)};
}

}  // namespace murvel
