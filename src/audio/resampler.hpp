#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "audio_payload.hpp"

namespace murvel::audio {

// Where an output sample lies in the input: at input `index` plus `phase` / phases().
struct ResamplePosition {
  std::uint64_t index = 0;
  std::uint32_t phase = 0;
};

// Output sample n lies at input n · from / to. The position is stepped with integers (a
// whole index and a remainder over the reduced ratio), so no rounding builds up and the
// output count never drifts from the input's length, however the input arrives.
class ResampleClock {
 public:
  // Both rates must be above zero.
  ResampleClock(std::uint32_t from_rate, std::uint32_t to_rate);

  std::uint32_t phases() const { return phases_; }
  // The next output's position if it lies before input sample `available`; steps past it.
  std::optional<ResamplePosition> next_before(std::uint64_t available);
  // The position of the next output, taken or not.
  std::uint64_t upcoming_index() const { return next_.index; }

 private:
  std::uint64_t whole_step_;
  std::uint32_t phase_step_;
  std::uint32_t phases_;
  ResamplePosition next_;
};

// Converts a mono stream to 16 kHz block by block. A Kaiser-windowed sinc low-pass with its
// edge at half the lower rate runs as part of the interpolation, so nothing above 8 kHz
// folds back into the speech band; its history and the clock carry over between blocks, so
// the way the input is cut changes neither the samples nor their count: after N input
// samples, exactly ceil(N · 16000 / from) have come out.
class Resampler {
 public:
  explicit Resampler(std::uint32_t from_rate, std::uint32_t to_rate = kOutputRate);

  std::vector<float> process(std::span<const float> input);

 private:
  bool passthrough_;
  ResampleClock clock_;
  std::uint32_t taps_ = 0;
  std::uint32_t table_phases_ = 0;
  std::vector<float> coefficients_;  // table_phases_ rows of taps_
  std::vector<float> history_;       // input from absolute index base_ on
  std::int64_t base_ = 0;
};

}  // namespace murvel::audio
