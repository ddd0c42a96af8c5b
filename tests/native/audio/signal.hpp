#pragma once

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <numbers>
#include <span>
#include <vector>

#include "shell/base64.hpp"

namespace testing_support {

inline std::vector<float> sine(double frequency, double rate, std::size_t count,
                               double amplitude = 0.5) {
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] =
        static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate));
  }
  return samples;
}

// The amplitude of one frequency in a signal, through a Hann window so that tones
// elsewhere do not leak into it.
inline double level(std::span<const float> samples, double frequency, double rate) {
  double re = 0.0, im = 0.0, gain = 0.0;
  std::size_t n = samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (n - 1));
    double phase = 2.0 * std::numbers::pi * frequency * i / rate;
    re += window * samples[i] * std::cos(phase);
    im -= window * samples[i] * std::sin(phase);
    gain += window;
  }
  return 2.0 * std::hypot(re, im) / gain;
}

// The strongest frequency among from, from + step, ... up to `to`.
inline double peak_frequency(std::span<const float> samples, double rate, double from, double to,
                             double step) {
  double best = from, best_level = -1.0;
  for (double f = from; f <= to; f += step) {
    double l = level(samples, f, rate);
    if (l > best_level) best = f, best_level = l;
  }
  return best;
}

inline double decibels(double ratio) {
  return 20.0 * std::log10(ratio);
}

// The samples of an AudioDataPayload, as floats.
inline std::vector<float> decode_payload(const nlohmann::json& payload) {
  auto bytes = shell::base64_decode(payload.at("data").get<std::string>());
  std::vector<float> samples;
  if (!bytes) return samples;
  for (std::size_t i = 0; i + 1 < bytes->size(); i += 2) {
    auto value = static_cast<std::int16_t>((*bytes)[i] | ((*bytes)[i + 1] << 8));
    samples.push_back(value / 32767.0f);
  }
  return samples;
}

}  // namespace testing_support
