#include "../installer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "shell/linux/process_args.hpp"

namespace fs = std::filesystem;

namespace shell::updater {

namespace {

std::string reason(int error) {
  return std::error_code(error, std::system_category()).message();
}

class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int get() const { return fd_; }
  // Closing can report a late write error, so the caller gets to see it.
  int close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

// Deletes the half-made update unless it was put in place.
class StagedFile {
 public:
  explicit StagedFile(std::string path) : path_(std::move(path)) {}
  ~StagedFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  const std::string& path() const { return path_; }
  void keep() { path_.clear(); }

 private:
  std::string path_;
};

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// Makes the rename itself durable. The update is already in place when this runs, so a
// failure here is no reason to report the installation as failed.
void sync_folder(const fs::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

Result<fs::path> installed_program() {
  auto program = linux_process::installed_program();
  if (program.empty()) return make_error("cannot find the running program");
  return fs::path(program);
}

Result<void> install_program(const fs::path& program, std::span<const std::uint8_t> update) {
  struct stat old {};
  if (::stat(program.c_str(), &old) != 0)
    return make_error("cannot read the installed program " + program.string() + ": " +
                      reason(errno));
  if (!S_ISREG(old.st_mode))
    return make_error("the installed program " + program.string() + " is not a regular file");

  // Beside the program, so the final rename stays on one file system and is atomic.
  std::string pattern =
      (program.parent_path() / ("." + program.filename().string() + ".update-XXXXXX")).string();
  UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    return make_error("cannot write the update next to " + program.string() + ": " + reason(errno));
  }
  StagedFile staged(pattern);
  if (!write_all(fd.get(), update) || ::fsync(fd.get()) != 0 ||
      ::fchmod(fd.get(), (old.st_mode & 07777) | S_IXUSR | S_IXGRP | S_IXOTH) != 0 ||
      fd.close() != 0) {
    return make_error("cannot write the update next to " + program.string() + ": " + reason(errno));
  }

  // The old program stays reachable under "<program>.old" until the new one is in place.
  const std::string backup = program.string() + ".old";
  ::unlink(backup.c_str());
  if (::link(program.c_str(), backup.c_str()) != 0)
    return make_error("cannot keep the old program as " + backup + ": " + reason(errno));
  if (::rename(staged.path().c_str(), program.c_str()) != 0) {
    int error = errno;
    ::unlink(backup.c_str());
    return make_error("cannot put the update in place of " + program.string() + ": " +
                      reason(error));
  }
  staged.keep();
  ::unlink(backup.c_str());
  sync_folder(program.parent_path());
  return {};
}

}  // namespace shell::updater
