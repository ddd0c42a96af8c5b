/*
 * Buffers 16-bit samples as little-endian bytes and appends them to a file in batches, all under
 * one mutex. open seeds the byte count from any existing file, so a reopened spool keeps counting
 * and adds no lead silence. append pads the first chunk back to the recording's start, pushes
 * samples and writes when a batch is full or old. flush and close write what remains and report
 * any failure seen.
 */
#include "spool_writer.hpp"

#include <memory>

namespace murvel::audio {

shell::Result<std::unique_ptr<SpoolWriter>> SpoolWriter::open(const std::filesystem::path& path,
                                                              Clock::time_point began, Now now) {
  std::error_code ignored;
  // A missing or unsizable file counts as empty; a nonzero size seeds bytes_ and marks the spool
  // as already started.
  auto existing =
      std::filesystem::exists(path, ignored) ? std::filesystem::file_size(path, ignored) : 0;
  std::FILE* file = std::fopen(path.string().c_str(), "ab");
  if (!file) return shell::make_error("Failed to open audio spool " + path.string());
  return std::unique_ptr<SpoolWriter>(new SpoolWriter(file, existing, began, now));
}

SpoolWriter::SpoolWriter(std::FILE* file, std::uint64_t existing, Clock::time_point began, Now now)
    : now_(now),
      file_(file),
      last_write_(now()),
      bytes_(existing),
      began_(began),
      started_(existing > 0) {
  batch_.reserve(kBatchBytes * 2);
}

void SpoolWriter::push(std::int16_t sample) {
  auto value = static_cast<std::uint16_t>(sample);
  batch_.push_back(static_cast<std::uint8_t>(value & 0xff));
  batch_.push_back(static_cast<std::uint8_t>(value >> 8));
  bytes_ += 2;
}

SpoolWriter::~SpoolWriter() {
  close();
}

void SpoolWriter::append(std::span<const std::int16_t> samples, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (!file_ || paused_) return;
  if (!started_) {
    // The first chunk ends now; whatever time lies before its start is silence.
    started_ = true;
    // Pads so the first chunk ends at now: after a 500 ms wait the lead is 8000 samples, so a
    // 1600-sample chunk follows 6400 zeros; a chunk at least as long as the lead gets none.
    auto waited = std::chrono::duration_cast<std::chrono::microseconds>(now - began_).count();
    auto lead = waited > 0 ? static_cast<std::uint64_t>(waited) * kRate / 1'000'000 : 0;
    for (auto i = samples.size(); i < lead; ++i) push(0);
  }
  for (auto sample : samples) push(sample);
  if (batch_.size() >= kBatchBytes || now - last_write_ >= kBatchAge) {
    write_batch();
    last_write_ = now;
  }
}

void SpoolWriter::write_batch() {
  if (batch_.empty() || !file_) return;
  // failed_ is never reset, so flush and close report a failure from any earlier batch.
  if (std::fwrite(batch_.data(), 1, batch_.size(), file_) != batch_.size()) failed_ = true;
  if (std::fflush(file_) != 0) failed_ = true;
  batch_.clear();
}

void SpoolWriter::set_paused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool SpoolWriter::flush() {
  std::lock_guard lock(mutex_);
  write_batch();
  return !failed_;
}

bool SpoolWriter::close() {
  std::lock_guard lock(mutex_);
  // A second close, including the destructor's, only repeats the earlier outcome.
  if (!file_) return !failed_;
  write_batch();
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

std::uint64_t SpoolWriter::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

}  // namespace murvel::audio
