/*
 * Writes a file's new contents into a temporary sibling and moves it over the target only on
 * commit, so the target is either left as it was or replaced whole. create opens the temporary
 * exclusively and hands it to a Handle. write, seek and position act on that open file, and commit
 * flushes, closes and renames it. Destroying the object before a commit closes and deletes the
 * temporary.
 */
#include "commands/replacing_file.hpp"

#include <windows.h>

#include <system_error>

namespace murvel {

namespace fs = std::filesystem;

namespace {

std::string error_text(DWORD error) {
  return std::error_code(static_cast<int>(error), std::system_category()).message();
}

}  // namespace

// Owns the open temporary; committed decides whether destruction deletes the temporary.
struct ReplacingFile::Handle {
  fs::path target;
  fs::path temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  bool committed = false;

  ~Handle() {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    // After a successful commit the temporary has become the target, so it must not be deleted.
    if (!committed) DeleteFileW(temporary.c_str());
  }
};

ReplacingFile::ReplacingFile(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
ReplacingFile::ReplacingFile(ReplacingFile&&) noexcept = default;
ReplacingFile& ReplacingFile::operator=(ReplacingFile&&) noexcept = default;
ReplacingFile::~ReplacingFile() = default;

shell::Result<ReplacingFile> ReplacingFile::create(const fs::path& target) {
  // A folder cannot be replaced by a file; say so now rather than after the whole write.
  DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return shell::make_error(error_text(ERROR_ACCESS_DENIED));
  DWORD error = 0;
  // Each of up to 8 tries asks temporary_sibling for a name. Only a name collision leads to
  // another try; any other failure stops the loop and is reported.
  for (int attempt = 0; attempt < 8; ++attempt) {
    auto temporary = temporary_sibling(target);
    // CREATE_NEW fails on any existing name, a link included, so nothing is followed.
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      auto handle = std::make_unique<Handle>();
      handle->target = target;
      handle->temporary = std::move(temporary);
      handle->file = file;
      return ReplacingFile(std::move(handle));
    }
    error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return shell::make_error(error_text(error));
}

shell::Result<void> ReplacingFile::write(const void* bytes, std::size_t length) {
  const auto* next = static_cast<const char*>(bytes);
  while (length > 0) {
    // WriteFile takes a 32-bit length, so large buffers go in pieces of at most 1 GiB. A short
    // write advances by what was written and the loop goes on.
    DWORD chunk = length > 0x40000000 ? 0x40000000 : static_cast<DWORD>(length);
    DWORD written = 0;
    if (!WriteFile(handle_->file, next, chunk, &written, nullptr))
      return shell::make_error(error_text(GetLastError()));
    next += written;
    length -= written;
  }
  return {};
}

shell::Result<void> ReplacingFile::seek(std::uint64_t offset) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(handle_->file, at, nullptr, FILE_BEGIN))
    return shell::make_error(error_text(GetLastError()));
  return {};
}

std::uint64_t ReplacingFile::position() const {
  LARGE_INTEGER zero{}, at{};
  // A zero move from FILE_CURRENT reports the position; a failure reads as 0.
  if (!SetFilePointerEx(handle_->file, zero, &at, FILE_CURRENT)) return 0;
  return static_cast<std::uint64_t>(at.QuadPart);
}

shell::Result<void> ReplacingFile::commit() {
  if (!FlushFileBuffers(handle_->file)) return shell::make_error(error_text(GetLastError()));
  CloseHandle(handle_->file);
  // Marking the handle invalid keeps the destructor from closing it a second time, even if the
  // move below fails.
  handle_->file = INVALID_HANDLE_VALUE;
  if (!MoveFileExW(handle_->temporary.c_str(), handle_->target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return shell::make_error(error_text(GetLastError()));
  // This is set only after the move succeeds. If the move fails, destruction deletes the temporary
  // and the target stays as it was.
  handle_->committed = true;
  return {};
}

const fs::path& ReplacingFile::temporary_path() const {
  return handle_->temporary;
}

}  // namespace murvel
