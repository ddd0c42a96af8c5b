/*
 * Tests the sample conversions used on captured audio: floats to 16-bit PCM, each device format to
 * floats, and interleaved channels down to mono by averaging whole frames.
 */
#include "audio/sample_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using murvel::audio::SampleFormat;

TEST(SampleConversion, ClampsScalesAndTruncates) {
  // Floats are clamped to ±1, scaled by 32767 and truncated toward zero: 0.5 gives 16383.5, then
  // 16383; NaN gives 0 and infinities clamp.
  const std::pair<float, std::int16_t> cases[] = {
      {1.5f, 32767},
      {1.0f, 32767},
      {-1.0f, -32767},
      {-7.0f, -32767},
      {0.5f, 16383},
      {-0.5f, -16383},
      {0.0f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 32767},
      {-std::numeric_limits<float>::infinity(), -32767},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(murvel::audio::to_pcm16(in), out) << in;
}

// Packs each value in `width` little-endian bytes, keeping the low ones: le({0x4000}, 2) is {0x00,
// 0x40}.
std::vector<std::uint8_t> le(std::initializer_list<std::uint64_t> values, int width) {
  std::vector<std::uint8_t> bytes;
  for (auto v : values) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  return bytes;
}

TEST(SampleConversion, DeviceFormatsBecomeFloats) {
  struct Case {
    SampleFormat format;
    std::vector<std::uint8_t> bytes;
    std::vector<float> expected;
  };
  // I16 divides by 32768 (0x8000 is −32768, so −1.0), I32 by 2³¹ (0xffffffff is −1, so −2⁻³¹), and
  // U16 maps v to v / 65535 × 2 − 1.
  const Case cases[] = {
      {SampleFormat::I16,
       le({0x8000, 0x4000, 0x0000, 0x7fff}, 2),
       {-1.0f, 0.5f, 0.0f, 32767.0f / 32768.0f}},
      {SampleFormat::I32, le({0x80000000, 0x40000000, 0xffffffff}, 4), {-1.0f, 0.5f, -0x1p-31f}},
      {SampleFormat::U16,
       le({0, 32768, 65535}, 2),
       {-1.0f, 32768.0f / 65535.0f * 2.0f - 1.0f, 1.0f}},
      {SampleFormat::F32, le({0x3f000000, 0xbf800000}, 4), {0.5f, -1.0f}},
      // Bytes that make no whole sample are not read.
      {SampleFormat::I16, {0x00, 0x40, 0x7f}, {0.5f}},
      {SampleFormat::Unsupported, {1, 2, 3, 4}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(murvel::audio::to_float(c.format, c.bytes), c.expected);
  // An unsigned 16-bit sample of 32768 lies just above the middle.
  EXPECT_NEAR(murvel::audio::to_float(SampleFormat::U16, le({32768}, 2))[0], 0.0000153, 1e-6);
}

TEST(SampleConversion, DownmixAveragesWholeFrames) {
  struct Case {
    std::vector<float> interleaved;
    unsigned channels;
    std::vector<float> expected;
  };
  // Each frame is averaged: (0.5 − 0.5) / 2 = 0 and (0.25 + 0.75) / 2 = 0.5; three channels give
  // (0.3 + 0.6 + 0.9) / 3 = 0.6; zero channels pass the input through as one channel does.
  const Case cases[] = {
      {{0.5f, -0.5f, 0.25f, 0.75f}, 2, {0.0f, 0.5f}},
      {{0.3f, 0.6f, 0.9f, 1.0f, 1.0f}, 3, {0.6f}},  // the partial frame is dropped
      {{0.1f}, 2, {}},
      {{0.1f, 0.2f}, 1, {0.1f, 0.2f}},
      {{0.1f, 0.2f}, 0, {0.1f, 0.2f}},
  };
  for (const auto& c : cases) {
    auto mono = murvel::audio::downmix(c.interleaved, c.channels);
    ASSERT_EQ(mono.size(), c.expected.size());
    for (std::size_t i = 0; i < mono.size(); ++i) EXPECT_FLOAT_EQ(mono[i], c.expected[i]);
  }
}

}  // namespace
