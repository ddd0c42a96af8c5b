/*
 * Writes a file so that it replaces its target all at once on Linux. create opens a fresh
 * temporary sibling exclusively, write, seek and position work on it, and commit syncs it, closes
 * it and renames it over the target. Handle owns the descriptor and the temporary name. Destroying
 * an uncommitted ReplacingFile closes and unlinks the temporary and leaves the target untouched.
 */
#include "commands/replacing_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace murvel {

namespace fs = std::filesystem;

namespace {

std::string errno_text(int error) {
  return std::error_code(error, std::system_category()).message();
}

}  // namespace

struct ReplacingFile::Handle {
  fs::path target;
  fs::path temporary;
  int fd = -1;
  bool committed = false;

  ~Handle() {
    if (fd >= 0) ::close(fd);
    // committed is set only after the rename, so a commit that fails at fsync, close or rename
    // still removes the temporary.
    if (!committed) ::unlink(temporary.c_str());
  }
};

ReplacingFile::ReplacingFile(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
ReplacingFile::ReplacingFile(ReplacingFile&&) noexcept = default;
ReplacingFile& ReplacingFile::operator=(ReplacingFile&&) noexcept = default;
ReplacingFile::~ReplacingFile() = default;

shell::Result<ReplacingFile> ReplacingFile::create(const fs::path& target) {
  // A folder cannot be replaced by a file; say so now rather than after the whole write.
  struct stat existing {};
  // stat follows links, and a target that does not exist yet passes.
  if (::stat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
    return shell::make_error(errno_text(EISDIR));
  int error = 0;
  // A name already taken is tried again under another; anything else is final.
  for (int attempt = 0; attempt < 8; ++attempt) {
    auto temporary = temporary_sibling(target);
    // O_EXCL with O_NOFOLLOW means the file is always newly created, never an existing file or a
    // link's destination.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      auto handle = std::make_unique<Handle>();
      handle->target = target;
      handle->temporary = std::move(temporary);
      handle->fd = fd;
      return ReplacingFile(std::move(handle));
    }
    error = errno;
    // Any error other than EEXIST stops at once. After eight EEXIST failures, that last error is
    // the one reported.
    if (error != EEXIST) break;
  }
  return shell::make_error(errno_text(error));
}

shell::Result<void> ReplacingFile::write(const void* bytes, std::size_t length) {
  const auto* next = static_cast<const char*>(bytes);
  while (length > 0) {
    // write may store fewer bytes than asked, so the loop continues from where it stopped.
    ssize_t written = ::write(handle_->fd, next, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return shell::make_error(errno_text(errno));
    }
    next += written;
    length -= static_cast<std::size_t>(written);
  }
  return {};
}

shell::Result<void> ReplacingFile::seek(std::uint64_t offset) {
  if (::lseek(handle_->fd, static_cast<off_t>(offset), SEEK_SET) < 0)
    return shell::make_error(errno_text(errno));
  return {};
}

std::uint64_t ReplacingFile::position() const {
  off_t at = ::lseek(handle_->fd, 0, SEEK_CUR);
  // A failed lseek is reported as position 0.
  return at < 0 ? 0 : static_cast<std::uint64_t>(at);
}

shell::Result<void> ReplacingFile::commit() {
  // Syncing before the rename keeps the target from naming a file whose data is not yet on the
  // disk.
  if (::fsync(handle_->fd) != 0) return shell::make_error(errno_text(errno));
  int fd = handle_->fd;
  // The descriptor is cleared before close, so the destructor never closes it a second time, even
  // when close fails.
  handle_->fd = -1;
  if (::close(fd) != 0) return shell::make_error(errno_text(errno));
  if (::rename(handle_->temporary.c_str(), handle_->target.c_str()) != 0)
    return shell::make_error(errno_text(errno));
  handle_->committed = true;
  // The rename itself lasts only once the folder is on the disk too; a failure here
  // leaves a complete file, so it is not reported.
  int folder = ::open(handle_->target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

const fs::path& ReplacingFile::temporary_path() const {
  return handle_->temporary;
}

}  // namespace murvel
