#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "microphone.hpp"
#include "resampler.hpp"

namespace murvel::audio {

// The microphone's path from a device buffer to 16 kHz mono float: format conversion,
// downmix, then a resampler whose state carries over from buffer to buffer. Used by the
// one stream thread that delivers the buffers.
class MicChunkProcessor {
 public:
  // The config's rate and channel count must be above zero.
  explicit MicChunkProcessor(const InputConfig& config)
      : config_(config), resampler_(config.sample_rate) {}

  std::vector<float> process(std::span<const std::uint8_t> interleaved) {
    auto mono = downmix(to_float(config_.format, interleaved), config_.channels);
    return resampler_.process(mono);
  }

 private:
  InputConfig config_;
  Resampler resampler_;
};

}  // namespace murvel::audio
