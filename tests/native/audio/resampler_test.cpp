/*
 * Tests the conversion of microphone audio to 16 kHz. ResampleClock is checked for drift over an
 * hour of uneven callbacks, Resampler for giving the same output however its input is cut and for
 * passing the speech band while damping tones that would alias into it, and MicChunkProcessor for
 * how many 16 kHz samples one device callback yields.
 */
#include "audio/resampler.hpp"

#include <gtest/gtest.h>

#include "audio/mic_chunk.hpp"
#include "signal.hpp"

namespace {

using murvel::audio::ResampleClock;
using murvel::audio::Resampler;
using testing_support::decibels;
using testing_support::level;
using testing_support::sine;

// Callback sizes that share no factor with the rates, repeated in turn.
constexpr std::size_t kOddSizes[] = {1, 127, 441, 1021, 4093, 480, 13};

TEST(Resampler, AnHourOfOddCallbacksGivesExactlyAnHourAt16kHz) {
  for (std::uint32_t rate : {44100u, 47999u}) {
    // Each true from next_before(fed) is counted as one output sample due before `fed` input
    // samples.
    ResampleClock clock(rate, 16000);
    const std::uint64_t hour = std::uint64_t{rate} * 3600;
    std::uint64_t fed = 0, produced = 0;
    for (std::size_t call = 0; fed < hour; ++call) {
      // Clamped so the last callback ends exactly at one hour of input.
      fed = std::min(hour, fed + kOddSizes[call % std::size(kOddSizes)]);
      while (clock.next_before(fed)) ++produced;
    }
    // 57,600,000 samples with no drift, though 47999 shares no simple ratio with 16000.
    EXPECT_EQ(produced, 16000u * 3600) << rate;
  }
}

TEST(Resampler, HowTheInputIsCutChangesNothing) {
  for (std::uint32_t rate : {44100u, 48000u, 11025u, 16000u}) {
    // Half a second of a 997 Hz tone.
    auto input = sine(997.0, rate, rate / 2);
    Resampler whole(rate);
    auto expected = whole.process(input);

    Resampler chunked(rate);
    std::vector<float> output;
    std::size_t at = 0;
    for (std::size_t call = 0; at < input.size(); ++call) {
      std::size_t n = std::min(kOddSizes[call % std::size(kOddSizes)], input.size() - at);
      auto block = chunked.process(std::span<const float>(input).subspan(at, n));
      output.insert(output.end(), block.begin(), block.end());
      at += n;
    }
    // Bit-identical, not just close.
    EXPECT_EQ(output, expected) << rate;
    // Rounded up: 5512 samples at 11025 Hz give 5512 × 16000 / 11025 ≈ 7999.3, so 8000.
    EXPECT_EQ(output.size(), (input.size() * 16000 + rate - 1) / rate) << rate;
  }
}

TEST(Resampler, KeepsTheSpeechBandAndStopsWhatWouldFoldIntoIt) {
  struct Case {
    std::uint32_t rate;
    double tone;
    double measured_at;  // where the tone, or its alias, lands at 16 kHz
    double min_db, max_db;
  };
  // Out-of-band tones fold to 16000 − f or f − 16000: 9000 Hz lands at 7000, 12000 and 20000 at
  // 4000, and 10000 from 44.1 kHz at 6000.
  const Case cases[] = {
      {48000, 1000, 1000, -0.5, 0.5},  {48000, 7000, 7000, -1.0, 0.5},
      {48000, 9000, 7000, -200, -60},   // would alias to 7 kHz
      {48000, 12000, 4000, -200, -60},  // to 4 kHz
      {48000, 20000, 4000, -200, -60}, {44100, 3000, 3000, -0.5, 0.5},
      {44100, 10000, 6000, -200, -60}, {8000, 3000, 3000, -1.0, 0.5},
      {8000, 3000, 5000, -200, -60},  // the image of an upsampled tone
  };
  for (const auto& c : cases) {
    Resampler resampler(c.rate);
    // One second of tone at amplitude 0.5.
    auto output = resampler.process(sine(c.tone, c.rate, c.rate));
    // Past the filter's run-in.
    std::span<const float> settled(output.begin() + 400, output.end());
    // Relative to the 0.5 input, so 0 dB means the tone passed unchanged.
    double db = decibels(level(settled, c.measured_at, 16000) / 0.5);
    EXPECT_GE(db, c.min_db) << c.rate << " Hz, tone " << c.tone;
    EXPECT_LE(db, c.max_db) << c.rate << " Hz, tone " << c.tone;
  }
}

TEST(Resampler, CallbackSizesOfTheDevice) {
  struct Case {
    murvel::audio::InputConfig config;
    std::size_t samples;  // in the first callback, all channels
    std::size_t out;
  };
  // 960 stereo samples at 48 kHz are 480 frames, 10 ms, hence 160 out; 441 at 44.1 kHz is also 10
  // ms; at 16 kHz samples pass one for one.
  const Case cases[] = {
      {{2, 48000, murvel::audio::SampleFormat::F32}, 960, 160},
      {{1, 44100, murvel::audio::SampleFormat::F32}, 441, 160},
      {{1, 48000, murvel::audio::SampleFormat::F32}, 2, 1},
      {{1, 48000, murvel::audio::SampleFormat::F32}, 0, 0},
      {{1, 16000, murvel::audio::SampleFormat::F32}, 0, 0},
      {{1, 16000, murvel::audio::SampleFormat::F32}, 7, 7},
  };
  for (const auto& c : cases) {
    murvel::audio::MicChunkProcessor processor(c.config);
    // Four zero bytes per F32 sample.
    std::vector<std::uint8_t> bytes(c.samples * 4, 0);
    EXPECT_EQ(processor.process(bytes).size(), c.out)
        << c.config.sample_rate << " Hz, " << c.samples;
  }
}

}  // namespace
