#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <span>
#include <string>

#include "commands/replacing_file.hpp"
#include "shell/result.hpp"

namespace murvel {

// A ZIP archive written entry by entry into a ReplacingFile: Deflate at level 6, names
// in UTF-8, every entry a regular file 0644 made on Unix, without ZIP64, so an entry
// larger than 4 GiB fails. Errors are the writer's texts. One thread at a time; the file
// must outlive the writer.
class ZipWriter {
 public:
  static shell::Result<ZipWriter> open(ReplacingFile& file);
  ZipWriter(ZipWriter&&) noexcept;
  ZipWriter& operator=(ZipWriter&&) noexcept;
  ~ZipWriter();

  // `modified` is stored as a DOS date and time in UTC.
  shell::Result<void> start_entry(const std::string& name, std::time_t modified);
  shell::Result<void> write(std::span<const std::uint8_t> bytes);
  shell::Result<void> finish_entry();
  // Writes the central directory; the writer is spent afterwards.
  shell::Result<void> close();

  struct State;

 private:
  explicit ZipWriter(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace murvel
