/*
 * Windows versions of the path helpers. canonical_path opens the path and asks the handle for its
 * final normalized name, and is_link checks for a reparse point. link_refused_text gives the
 * system message used when a link is refused.
 */
#include "commands/file_system.hpp"

#include <windows.h>

#include <system_error>
#include <vector>

namespace murvel {

namespace fs = std::filesystem;

namespace {

// Must run straight after the failing call, before anything else can reset the thread's last
// error.
std::string last_error_text() {
  return std::error_code(static_cast<int>(GetLastError()), std::system_category()).message();
}

struct HandleCloser {
  HANDLE handle;
  ~HandleCloser() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

}  // namespace

shell::Result<fs::path> canonical_path(const fs::path& path) {
  // Backup semantics open folders as well as files; no access is asked for, so a file
  // another program holds open still resolves.
  HandleCloser file{CreateFileW(path.c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) return shell::make_error(last_error_text());
  std::vector<wchar_t> name(MAX_PATH);
  // A too-small buffer makes the call answer the size it needs, so the buffer grows and the call
  // repeats. A length below the buffer size is the written name without its terminator.
  for (;;) {
    DWORD length =
        GetFinalPathNameByHandleW(file.handle, name.data(), static_cast<DWORD>(name.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return shell::make_error(last_error_text());
    if (length < name.size()) return fs::path(std::wstring(name.data(), length));
    name.resize(length + 1);
  }
}

bool is_link(const fs::path& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  // Any reparse point counts as a link, junctions included; a path whose attributes cannot be read
  // is not one.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::string link_refused_text() {
  return std::error_code(ERROR_CANT_RESOLVE_FILENAME, std::system_category()).message();
}

}  // namespace murvel
