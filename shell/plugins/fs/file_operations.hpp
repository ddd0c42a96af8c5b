#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "../../result.hpp"

namespace shell::plugins::file_operations {

// The file work behind the fs plugin's commands. Each takes paths the scope already
// admitted (normalised) and fails with a text naming the operation, the path and the
// system's reason, which is what the page sees.

struct DirEntry {
  std::string name;
  bool is_directory = false;
  bool is_file = false;
  bool is_symlink = false;
};

struct FileInfo {
  std::uintmax_t size = 0;    // bytes; 0 for anything but a regular file
  std::int64_t mtime_ms = 0;  // modification time, milliseconds since the Unix epoch
  bool is_file = false;
  bool is_directory = false;
};

Result<bool> exists(const std::filesystem::path& path);
// Without `recursive` the parent must exist and the path must not.
Result<void> make_directory(const std::filesystem::path& path, bool recursive);
// Creates the file or replaces its contents; with `append`, adds the bytes at its end (creating
// it when missing), so a large file can be written in chunks that each cross the bridge alone.
Result<void> write_bytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         bool append = false);
Result<std::vector<std::uint8_t>> read_bytes(const std::filesystem::path& path);
// Without `recursive` a folder must be empty. A missing path is an error.
Result<void> remove(const std::filesystem::path& path, bool recursive);
// Sorted by name; links are reported as links, not followed.
Result<std::vector<DirEntry>> read_directory(const std::filesystem::path& path);
Result<FileInfo> stat(const std::filesystem::path& path);
// Replaces an existing target.
Result<void> copy_file(const std::filesystem::path& from, const std::filesystem::path& to);
Result<void> rename(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace shell::plugins::file_operations
