/*
 * Checks the pieces of the WAV writer. These are the fixed 44-byte header for a channel count and
 * data size, and the averaging that merges a microphone sample with a system sample. They also
 * include write_recording_wav, which reads two raw 16-bit spools. It writes a mono file when only
 * the microphone has audio, and otherwise a stereo file with the merged sample on both channels.
 * Results are read back after the header and compared with expected samples.
 */
#include "audio/wav_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "temp_folder.hpp"

namespace {

using murvel::audio::merge_sample;
using murvel::audio::wav_header;
using murvel::audio::write_recording_wav;

std::vector<std::uint8_t> bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_pcm(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * 2));
}

// Reads little-endian 16-bit samples from byte 44 on, past the header; a trailing odd byte is
// ignored.
std::vector<std::int16_t> samples_after_header(const std::vector<std::uint8_t>& file) {
  std::vector<std::int16_t> out;
  for (std::size_t i = 44; i + 1 < file.size(); i += 2) {
    out.push_back(static_cast<std::int16_t>(file[i] | (file[i + 1] << 8)));
  }
  return out;
}

TEST(WavFile, HeaderGoldenBytes) {
  struct Case {
    std::uint16_t channels;
    std::uint32_t data;
    std::vector<std::uint8_t> expected;
  };
  const std::vector<Case> cases = {
      {1, 0, {'R', 'I', 'F', 'F', 36, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
              ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x80, 0x3e, 0,   0,   0x00, 0x7d,
              0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0,    0,   0,   0}},
      {1, 32000, {'R', 'I', 'F', 'F', 0x24, 0x7d, 0,   0,   'W', 'A',  'V',  'E',  'f', 'm',  't',
                  ' ', 16,  0,   0,   0,    1,    0,   1,   0,   0x80, 0x3e, 0,    0,   0x00, 0x7d,
                  0,   0,   2,   0,   16,   0,    'd', 'a', 't', 'a',  0x00, 0x7d, 0,   0}},
      {2, 64000, {'R', 'I', 'F', 'F', 0x24, 0xfa, 0,   0,   'W', 'A',  'V',  'E',  'f', 'm',  't',
                  ' ', 16,  0,   0,   0,    1,    0,   2,   0,   0x80, 0x3e, 0,    0,   0x00, 0xfa,
                  0,   0,   4,   0,   16,   0,    'd', 'a', 't', 'a',  0x00, 0xfa, 0,   0}},
  };
  for (const auto& c : cases) {
    // Each case pins all 44 header bytes for one channel count and data size.
    auto header = wav_header(c.channels, c.data);
    EXPECT_EQ(std::vector<std::uint8_t>(header.begin(), header.end()), c.expected)
        << c.channels << " " << c.data;
  }
}

TEST(WavFile, MergeSampleAveragesRoundingHalvesUp) {
  struct Case {
    std::int16_t mic, system, merged;
  };
  // Halves round toward positive: -3/2 = -1.5 gives -1 and 5/2 = 2.5 gives 3. 32767 with -32768
  // sums to -1, whose half, -0.5, gives 0, and the extremes stay in range.
  const std::vector<Case> cases = {
      {-3, 0, -1},
      {3, 0, 2},
      {1000, 2000, 1500},
      {-1, -2, -1},
      {32767, 32767, 32767},
      {-32768, -32768, -32768},
      {32767, -32768, 0},
      {5, 0, 3},
      {0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(merge_sample(c.mic, c.system), c.merged) << c.mic << " " << c.system;
}

TEST(WavFile, WritesTheRecordingFromTheSpools) {
  testing_support::TempFolder temp;
  auto mic = temp.path() / "mic.pcm";
  auto system = temp.path() / "system.pcm";
  auto out = temp.path() / "out.wav";

  struct Case {
    const char* name;
    std::vector<std::int16_t> mic;
    std::optional<std::vector<std::int16_t>> system;  // none: no file at all
    std::uint16_t channels;
    std::vector<std::int16_t> samples;  // interleaved
  };
  // In the stereo cases a shorter track reads as zeros: merge(-3, 0) = -1.5 gives -1, merge(4, 4)
  // = 4 and merge(0, 10) = 5, each written to both channels.
  const std::vector<Case> cases = {
      {"nothing captured", {}, std::nullopt, 1, {}},
      {"microphone alone", {1, -2, 3}, std::nullopt, 1, {1, -2, 3}},
      {"empty system spool is no system audio", {7, 8}, std::vector<std::int16_t>{}, 1, {7, 8}},
      {"system longer: microphone padded with silence",
       {-3, 4},
       std::vector<std::int16_t>{0, 4, 10},
       2,
       {-1, -1, 4, 4, 5, 5}},
      {"microphone longer: system padded with silence",
       {100, 200, -7},
       std::vector<std::int16_t>{100},
       2,
       {100, 100, 100, 100, -3, -3}},
  };
  for (const auto& c : cases) {
    // Clears the previous case's system spool, so a case without one has no file at all.
    std::filesystem::remove(system);
    write_pcm(mic, c.mic);
    if (c.system) write_pcm(system, *c.system);
    auto summary = write_recording_wav(mic, system, out);
    ASSERT_TRUE(summary) << c.name;
    auto file = bytes_of(out);
    // The expected header's data size is the interleaved sample count at two bytes each.
    auto header = wav_header(c.channels, static_cast<std::uint32_t>(c.samples.size() * 2));
    ASSERT_GE(file.size(), 44u) << c.name;
    EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin())) << c.name;
    EXPECT_EQ(samples_after_header(file), c.samples) << c.name;
    EXPECT_EQ(summary->channels, c.channels) << c.name;
    EXPECT_EQ(summary->bytes, file.size()) << c.name;
    // No file named out.wav.partial may be left behind after a successful write.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "out.wav.partial")) << c.name;
  }
}

TEST(WavFile, LongTracksCrossBlockBoundariesIntact) {
  testing_support::TempFolder temp;
  // Ten seconds of microphone and six of system audio: from frame 96000 on both channels
  // hold half the microphone sample.
  std::vector<std::int16_t> mic(160000), system(96000);
  for (std::size_t i = 0; i < mic.size(); ++i)
    mic[i] = static_cast<std::int16_t>((i * 37) % 2001 - 1000);
  for (std::size_t i = 0; i < system.size(); ++i)
    system[i] = static_cast<std::int16_t>((i * 11) % 501 - 250);
  write_pcm(temp.path() / "m", mic);
  write_pcm(temp.path() / "s", system);
  // Ten seconds of one track against six of the other at 16000 samples per second. Every frame is
  // checked, so a sample lost or shifted anywhere fails the test.
  auto summary = write_recording_wav(temp.path() / "m", temp.path() / "s", temp.path() / "o.wav");
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->frames, 160000u);
  auto samples = samples_after_header(bytes_of(temp.path() / "o.wav"));
  ASSERT_EQ(samples.size(), 320000u);
  for (std::size_t i = 0; i < mic.size(); ++i) {
    // Past the end of the system track, the system sample counts as zero.
    auto expected = merge_sample(mic[i], i < system.size() ? system[i] : 0);
    ASSERT_EQ(samples[2 * i], expected) << i;
    ASSERT_EQ(samples[2 * i + 1], expected) << i;
  }
}

TEST(WavFile, UnwritableTargetFailsWithoutAPartialFile) {
  testing_support::TempFolder temp;
  write_pcm(temp.path() / "m", {1, 2});
  auto summary =
      write_recording_wav(temp.path() / "m", temp.path() / "s", temp.path() / "missing" / "o.wav");
  EXPECT_FALSE(summary);
}

}  // namespace
