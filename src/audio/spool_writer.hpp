#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <span>
#include <vector>

#include "shell/result.hpp"

namespace murvel::audio {

// Appends one capture's 16-bit PCM to a file while a recording runs, so the audio never
// lives only in memory. Appends are gathered and written in batches: a batch goes to the
// file once it holds a second of audio or a second has passed since the last write, so a
// killed process loses at most about a second. Each write reaches the kernel before the
// call returns; surviving a power cut is not the goal.
// Thread-safe: the capture thread appends while commands pause, flush and close.
class SpoolWriter {
 public:
  using Clock = std::chrono::steady_clock;
  // Where appends without a time of their own read it: the steady clock, or a test's.
  using Now = Clock::time_point (*)();

  static constexpr std::size_t kBatchBytes = 32000;  // one second at 16 kHz mono
  static constexpr std::chrono::milliseconds kBatchAge{1000};
  static constexpr std::uint64_t kRate = 16000;

  // Creates or extends the file. `began` is when the recording began: a capture whose first
  // audio arrives later (a sound server can take a while to start a stream) is preceded by
  // that much silence, so both tracks start at the recording's start and stay aligned.
  static shell::Result<std::unique_ptr<SpoolWriter>> open(const std::filesystem::path& path,
                                                          Clock::time_point began = Clock::now(),
                                                          Now now = &Clock::now);
  ~SpoolWriter();
  SpoolWriter(const SpoolWriter&) = delete;
  SpoolWriter& operator=(const SpoolWriter&) = delete;

  // Dropped while paused, like the page drops a paused source's events.
  void append(std::span<const std::int16_t> samples) { append(samples, now_()); }
  void append(std::span<const std::int16_t> samples, Clock::time_point now);
  void set_paused(bool paused);
  // Writes what is gathered; false when a write failed at any time since the file opened.
  bool flush();
  // Flushes and closes; later appends are dropped.
  bool close();

  // Bytes handed to the file so far, gathered ones included.
  std::uint64_t bytes() const;

 private:
  SpoolWriter(std::FILE* file, std::uint64_t existing, Clock::time_point began, Now now);
  void write_batch();
  void push(std::int16_t sample);

  mutable std::mutex mutex_;
  Now now_;
  std::FILE* file_;
  std::vector<std::uint8_t> batch_;
  Clock::time_point last_write_;
  std::uint64_t bytes_ = 0;
  Clock::time_point began_;
  bool started_ = false;
  bool paused_ = false;
  bool failed_ = false;
};

}  // namespace murvel::audio
