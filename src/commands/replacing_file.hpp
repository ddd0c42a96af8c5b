#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/result.hpp"

namespace murvel {

// A file written beside its target under a temporary name and moved over the target only
// when complete, so no half-written file ever carries the final name. The temporary file
// is made new (never through a link) and removed again unless committed. Errors are the
// system's own texts. One thread at a time.
class ReplacingFile {
 public:
  static shell::Result<ReplacingFile> create(const std::filesystem::path& target);
  ReplacingFile(ReplacingFile&&) noexcept;
  ReplacingFile& operator=(ReplacingFile&&) noexcept;
  ~ReplacingFile();

  shell::Result<void> write(const void* bytes, std::size_t length);
  shell::Result<void> seek(std::uint64_t offset);
  std::uint64_t position() const;
  // Flushes to the disk and renames over the target; the object is spent afterwards.
  shell::Result<void> commit();

  const std::filesystem::path& temporary_path() const;

  struct Handle;

 private:
  explicit ReplacingFile(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

// A name for the temporary file beside `target` that no one else is likely to pick.
std::filesystem::path temporary_sibling(const std::filesystem::path& target);

}  // namespace murvel
