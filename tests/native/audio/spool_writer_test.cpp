/*
 * Exercises SpoolWriter, which gathers 16-bit samples in memory and appends them to a raw PCM file
 * in batches. The tests read the file's size on disk to see when batches are written: by size, by
 * age, on flush and on close. They also check that pauses drop audio, that a late start is
 * preceded by zeros, that reopening appends, and that a capture thread can append while another
 * thread flushes.
 */
#include "audio/spool_writer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "frozen_clock.hpp"
#include "temp_folder.hpp"

namespace {

using murvel::audio::SpoolWriter;
using testing_support::frozen_clock;
using namespace std::chrono_literals;

// Appends without a time of their own arrive when the writer opened.
auto open_frozen(const std::filesystem::path& path) {
  // The frozen time serves both as the open time and as the clock that dates appends given without
  // a time.
  return SpoolWriter::open(path, frozen_clock(), &frozen_clock);
}

std::uintmax_t on_disk(const std::filesystem::path& path) {
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  // A file not yet created reads as zero bytes, so the check does not fail.
  return error ? 0 : size;
}

TEST(SpoolWriter, WritesInBatchesBySizeAndAge) {
  testing_support::TempFolder temp;
  auto path = temp.path() / "track.pcm";
  auto writer = open_frozen(path);
  ASSERT_TRUE(writer);
  auto start = frozen_clock();
  std::vector<std::int16_t> tenth(1600, 5);  // 100 ms

  // Less than a second of audio within a second: gathered, not yet on disk.
  for (int i = 0; i < 5; ++i) (*writer)->append(tenth, start + i * 100ms);
  EXPECT_EQ(on_disk(path), 0u);
  // Five appends of 1600 samples at two bytes each make 16000 bytes, all gathered and none yet
  // written.
  EXPECT_EQ((*writer)->bytes(), 16000u);
  // A second after the last write the batch goes out, however small.
  (*writer)->append(tenth, start + 1100ms);
  EXPECT_EQ(on_disk(path), 19200u);
  // A full second of audio goes out at once.
  std::vector<std::int16_t> second(16000, 1);
  (*writer)->append(second, start + 1200ms);
  // The 19200 bytes already out plus 16000 samples × 2 = 32000 bytes gives 51200.
  EXPECT_EQ(on_disk(path), 51200u);
}

TEST(SpoolWriter, PauseDropsAudioAndCloseWritesTheRest) {
  testing_support::TempFolder temp;
  auto path = temp.path() / "track.pcm";
  auto writer = open_frozen(path);
  ASSERT_TRUE(writer);
  std::vector<std::int16_t> some(100, 2);
  (*writer)->append(some);
  (*writer)->set_paused(true);
  (*writer)->append(some);
  (*writer)->set_paused(false);
  (*writer)->append(some);
  EXPECT_TRUE((*writer)->close());
  (*writer)->append(some);
  // Only the first and third appends count, 2 × 100 samples × 2 bytes = 400; the paused append and
  // the one after close leave nothing.
  EXPECT_EQ(on_disk(path), 400u);
}

TEST(SpoolWriter, ACaptureThatStartsLateIsPrecededBySilence) {
  testing_support::TempFolder temp;
  struct Case {
    const char* name;
    std::chrono::milliseconds first_chunk_at;
    std::size_t zeros;
  };
  // The first chunk holds 100 ms and ends when it arrives.
  const std::vector<Case> cases = {
      {"on time", 100ms, 0},
      {"early: nothing to fill", 20ms, 0},
      {"half a second late", 600ms, 8000},
  };
  for (const auto& c : cases) {
    auto path = temp.path() / (std::string(c.name) + ".pcm");
    auto began = SpoolWriter::Clock::now();
    auto writer = SpoolWriter::open(path, began);
    ASSERT_TRUE(writer);
    std::vector<std::int16_t> chunk(1600, 7);
    (*writer)->append(chunk, began + c.first_chunk_at);
    (*writer)->append(chunk, began + c.first_chunk_at + 100ms);
    ASSERT_TRUE((*writer)->close());
    // In the late case the first 100 ms chunk ends at 600 ms, so it starts at 500 ms; 500 ms at 16
    // samples per millisecond is 8000 zeros ahead of the two 1600-sample chunks.
    EXPECT_EQ(on_disk(path), (c.zeros + 3200) * 2) << c.name;
  }
}

TEST(SpoolWriter, ReopeningExtendsTheFile) {
  testing_support::TempFolder temp;
  auto path = temp.path() / "track.pcm";
  std::vector<std::int16_t> some(10, 3);
  for (int i = 0; i < 2; ++i) {
    auto writer = open_frozen(path);
    ASSERT_TRUE(writer);
    (*writer)->append(some);
    EXPECT_TRUE((*writer)->flush());
  }
  // Two openings each write 10 samples × 2 bytes, so the second opening must extend the file to 40
  // bytes rather than replace it.
  EXPECT_EQ(on_disk(path), 40u);
}

TEST(SpoolWriter, AppendsFromAThreadWhileFlushing) {
  testing_support::TempFolder temp;
  auto path = temp.path() / "track.pcm";
  auto writer = open_frozen(path);
  ASSERT_TRUE(writer);
  std::thread capture([&] {
    std::vector<std::int16_t> chunk(160, 1);
    for (int i = 0; i < 1000; ++i) (*writer)->append(chunk);
  });
  for (int i = 0; i < 100; ++i) (*writer)->flush();
  capture.join();
  EXPECT_TRUE((*writer)->close());
  // 1000 appends of 160 samples at two bytes each must all arrive: 320000 bytes.
  EXPECT_EQ(on_disk(path), 320000u);
}

}  // namespace
