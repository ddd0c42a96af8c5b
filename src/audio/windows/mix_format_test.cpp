/*
 * Checks config_of against a table of mix formats, in both plain and extensible form. It also
 * checks that output_format reads back through config_of as 16 kHz mono float with matching byte
 * rates. Every case is built by one helper, which fixes stereo and 48 kHz so that only the tag,
 * the bits and the subformat vary.
 */
#include "mix_format.hpp"

#include <gtest/gtest.h>

namespace {

using murvel::audio::SampleFormat;

// Plain tags get cbSize 0, so config_of never looks at the SubFormat those cases carry.
WAVEFORMATEXTENSIBLE mix(WORD tag, WORD bits, WORD valid_bits, const GUID& subformat) {
  WAVEFORMATEXTENSIBLE format{};
  format.Format.wFormatTag = tag;
  format.Format.nChannels = 2;
  format.Format.nSamplesPerSec = 48000;
  format.Format.wBitsPerSample = bits;
  // Two channels times bytes per sample, for example 2 × 32 / 8 = 8 bytes per frame.
  format.Format.nBlockAlign = static_cast<WORD>(2 * bits / 8);
  format.Format.cbSize =
      tag == WAVE_FORMAT_EXTENSIBLE ? sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX) : 0;
  format.Samples.wValidBitsPerSample = valid_bits;
  format.SubFormat = subformat;
  return format;
}

TEST(MixFormat, TheEndpointsFormatDecidesTheSampleType) {
  // These are the two subformats config_of recognises; the last GUID is all zeros and is used only
  // where the tag is plain.
  const GUID pcm = {0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  const GUID ieee = {0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  const GUID none{};
  const std::pair<WAVEFORMATEXTENSIBLE, SampleFormat> cases[] = {
      {mix(WAVE_FORMAT_EXTENSIBLE, 32, 32, ieee), SampleFormat::F32},
      {mix(WAVE_FORMAT_IEEE_FLOAT, 32, 0, none), SampleFormat::F32},
      {mix(WAVE_FORMAT_EXTENSIBLE, 16, 16, pcm), SampleFormat::I16},
      {mix(WAVE_FORMAT_PCM, 16, 0, none), SampleFormat::I16},
      {mix(WAVE_FORMAT_EXTENSIBLE, 32, 24, pcm), SampleFormat::I32},
      {mix(WAVE_FORMAT_EXTENSIBLE, 24, 24, pcm), SampleFormat::Unsupported},
      {mix(WAVE_FORMAT_PCM, 8, 0, none), SampleFormat::Unsupported},
      {mix(WAVE_FORMAT_EXTENSIBLE, 64, 64, ieee), SampleFormat::Unsupported},
  };
  for (const auto& [format, expected] : cases) {
    auto config = murvel::audio::win::config_of(format.Format);
    EXPECT_EQ(config.format, expected)
        << format.Format.wFormatTag << "/" << format.Format.wBitsPerSample;
    // Channels and rate pass through whatever sample type was chosen.
    EXPECT_EQ(config.channels, 2);
    EXPECT_EQ(config.sample_rate, 48000u);
  }
}

TEST(MixFormat, TheOutputFormatReadsAsSixteenKilohertzMonoFloat) {
  auto format = murvel::audio::win::output_format();
  auto config = murvel::audio::win::config_of(format.Format);
  EXPECT_EQ(config.format, SampleFormat::F32);
  EXPECT_EQ(config.channels, 1);
  EXPECT_EQ(config.sample_rate, 16000u);
  EXPECT_EQ(format.Format.nBlockAlign, 4);
  // 16 000 × 4 bytes per mono float sample.
  EXPECT_EQ(format.Format.nAvgBytesPerSec, 64000u);
}

}  // namespace
