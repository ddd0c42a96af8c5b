/*
 * Does the fs plugin's disk work with std::filesystem and C stdio, and turns every failure into
 * text of the form "failed to <what> <path>: <reason>". Filesystem calls use error_code overloads,
 * so nothing throws. stdio calls report errno, which is cleared just before the call so a stale
 * value is not shown. Open files sit in a unique_ptr that closes them on every early return.
 */
#include "file_operations.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <system_error>

namespace shell::plugins::file_operations {

namespace fs = std::filesystem;

namespace {

// Paths are wide on Windows, where the narrow fopen would read them in the code page.
std::FILE* open_file(const fs::path& path, const char* mode) {
#ifdef _WIN32
  // Widening byte by byte works because the modes are plain ASCII such as "rb".
  std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path.c_str(), wide_mode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

Error failure(const char* what, const fs::path& path, const std::error_code& error) {
  return make_error("failed to " + std::string(what) + " " + path.string() + ": " +
                    error.message());
}

Error failure(const char* what, const fs::path& path, int error_number) {
  return failure(what, path, std::error_code(error_number, std::generic_category()));
}

Error failure(const char* what, const fs::path& from, const fs::path& to,
              const std::error_code& error) {
  return make_error("failed to " + std::string(what) + " " + from.string() + " to " + to.string() +
                    ": " + error.message());
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

Result<bool> exists(const fs::path& path) {
  std::error_code error;
  // symlink_status looks at a link itself, so a link whose target is gone still exists.
  auto status = fs::symlink_status(path, error);
  // A missing path is an answer of false, not a failure; only other errors are reported.
  if (error && error != std::errc::no_such_file_or_directory) {
    return failure("check", path, error);
  }
  return fs::exists(status);
}

Result<void> make_directory(const fs::path& path, bool recursive) {
  std::error_code error;
  if (recursive) {
    fs::create_directories(path, error);
    // create_directories is content with an existing file of that name.
    if (!error && !fs::is_directory(path, error) && !error) {
      error = std::make_error_code(std::errc::not_a_directory);
    }
  } else if (!fs::create_directory(path, error) && !error) {
    error = std::make_error_code(std::errc::file_exists);
  }
  if (error) return failure("create directory", path, error);
  return {};
}

Result<void> write_bytes(const fs::path& path, std::span<const std::uint8_t> bytes, bool append) {
  errno = 0;
  std::FILE* raw = open_file(path, append ? "ab" : "wb");
  // The errno left by the open names the reason, for example ENOENT for a missing parent folder.
  if (!raw) return failure("write file", path, errno);
  File file(raw);
  // An empty span writes nothing but still creates or truncates the file.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), raw) != bytes.size()) {
    return failure("write file", path, errno);
  }
  // A full disk may only show when the buffered rest is flushed.
  errno = 0;
  // release hands the FILE to fclose here so the closer cannot close it a second time.
  if (std::fclose(file.release()) != 0) return failure("write file", path, errno);
  return {};
}

Result<std::vector<std::uint8_t>> read_bytes(const fs::path& path) {
  std::error_code error;
  // A directory is rejected with EISDIR before any open; an error from the check itself is ignored
  // and left to the open.
  if (fs::is_directory(path, error)) return failure("read file", path, EISDIR);
  errno = 0;
  File file(open_file(path, "rb"));
  if (!file) return failure("read file", path, errno);
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    std::size_t read = std::fread(chunk, 1, sizeof chunk, file.get());
    bytes.insert(bytes.end(), chunk, chunk + read);
    // A short read ends the loop, whether from end of file or from an error; ferror below tells
    // the two apart. A 100 KiB file reads as 64 KiB, then 36 KiB.
    if (read < sizeof chunk) break;
  }
  // When the stream failed but errno is 0, EIO is reported instead.
  if (std::ferror(file.get())) return failure("read file", path, errno ? errno : EIO);
  return bytes;
}

Result<void> remove(const fs::path& path, bool recursive) {
  std::error_code error;
  auto status = fs::symlink_status(path, error);
  // Checking first makes a missing path fail, where fs::remove alone would just return false. A
  // dangling link still counts as present, and the link itself is removed.
  if (!fs::exists(status)) {
    return failure("remove", path, std::make_error_code(std::errc::no_such_file_or_directory));
  }
  if (recursive) {
    fs::remove_all(path, error);
  } else {
    fs::remove(path, error);
  }
  if (error) return failure("remove", path, error);
  return {};
}

Result<std::vector<DirEntry>> read_directory(const fs::path& path) {
  std::error_code error;
  fs::directory_iterator it(path, error);
  if (error) return failure("read directory", path, error);
  std::vector<DirEntry> entries;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    auto status = it->symlink_status(error);
    if (error) return failure("read directory", path, error);
    // Only the file name is kept, and the kind comes from the link itself, so a link to a folder
    // has is_directory false.
    entries.push_back({it->path().filename().string(), fs::is_directory(status),
                       fs::is_regular_file(status), fs::is_symlink(status)});
  }
  if (error) return failure("read directory", path, error);
  // Names compare as byte strings, so "B" sorts before "a".
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

Result<FileInfo> stat(const fs::path& path) {
  std::error_code error;
  // Unlike exists and read_directory, status follows links, so a link reports its target's kind
  // and size, and a dangling link fails.
  auto status = fs::status(path, error);
  if (error) return failure("stat", path, error);
  FileInfo info;
  info.is_file = fs::is_regular_file(status);
  info.is_directory = fs::is_directory(status);
  // Size is read only for regular files; folders and other kinds keep 0.
  if (info.is_file) {
    info.size = fs::file_size(path, error);
    if (error) return failure("stat", path, error);
  }
  auto modified = fs::last_write_time(path, error);
  if (error) return failure("stat", path, error);
  // The file clock is converted to the system clock so the count starts at the Unix epoch.
  auto since_epoch = std::chrono::file_clock::to_sys(modified).time_since_epoch();
  info.mtime_ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
  return info;
}

Result<void> copy_file(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  if (error) return failure("copy file", from, to, error);
  return {};
}

Result<void> rename(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) return failure("rename", from, to, error);
  return {};
}

}  // namespace shell::plugins::file_operations
