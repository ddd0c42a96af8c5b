#include "resampler.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace murvel::audio {
namespace {

// Aliases and images are pushed 80 dB down; the transition band spans an eighth of the
// lower rate around its half (7 to 9 kHz for a 16 kHz output), so every alias of a tone
// above 9 kHz lands outside the 0-7 kHz band kept intact.
constexpr double kStopbandDb = 80.0;
// Rates whose reduced ratio needs more phases share a table of this many, so odd device
// rates cost bounded memory; the clock itself stays exact.
constexpr std::uint32_t kMaxTablePhases = 1024;

double bessel_i0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < 64 && term > sum * 1e-17; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
  }
  return sum;
}

double sinc(double x) {
  if (x == 0.0) return 1.0;
  return std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

}  // namespace

ResampleClock::ResampleClock(std::uint32_t from_rate, std::uint32_t to_rate) {
  std::uint32_t common = std::gcd(from_rate, to_rate);
  std::uint32_t from = from_rate / common;
  phases_ = to_rate / common;
  whole_step_ = from / phases_;
  phase_step_ = from % phases_;
}

std::optional<ResamplePosition> ResampleClock::next_before(std::uint64_t available) {
  if (next_.index >= available) return std::nullopt;
  ResamplePosition taken = next_;
  next_.index += whole_step_;
  next_.phase += phase_step_;
  if (next_.phase >= phases_) {
    next_.phase -= phases_;
    next_.index += 1;
  }
  return taken;
}

Resampler::Resampler(std::uint32_t from_rate, std::uint32_t to_rate)
    : passthrough_(from_rate == to_rate), clock_(from_rate, to_rate) {
  if (passthrough_) return;
  double lower = std::min(from_rate, to_rate);
  double cutoff = lower / 2.0 / from_rate;  // cycles per input sample
  double transition = 2.0 * std::numbers::pi * (lower / 8.0) / from_rate;  // radians
  // Kaiser's estimates of the length and the window's shape for this attenuation.
  auto needed = static_cast<std::uint32_t>(std::ceil((kStopbandDb - 7.95) / (2.285 * transition)));
  std::uint32_t half = std::max<std::uint32_t>(1, (needed + 1) / 2);
  taps_ = 2 * half;
  table_phases_ = std::min(clock_.phases(), kMaxTablePhases);

  double beta = 0.1102 * (kStopbandDb - 8.7);
  double window_norm = bessel_i0(beta);
  coefficients_.resize(static_cast<std::size_t>(table_phases_) * taps_);
  for (std::uint32_t q = 0; q < table_phases_; ++q) {
    double frac = static_cast<double>(q) / table_phases_;
    std::vector<double> row(taps_);
    double sum = 0.0;
    for (std::uint32_t j = 0; j < taps_; ++j) {
      // Distance from tap j to the output's position, delayed by `half` inputs so the
      // kernel only reaches inputs that have arrived.
      double t = frac + half - 1.0 - j;
      double edge = t / half;
      double window =
          edge * edge >= 1.0 ? 0.0 : bessel_i0(beta * std::sqrt(1.0 - edge * edge)) / window_norm;
      row[j] = 2.0 * cutoff * sinc(2.0 * cutoff * t) * window;
      sum += row[j];
    }
    // Every phase passes a constant exactly, so the gain does not wobble with the phase.
    for (std::uint32_t j = 0; j < taps_; ++j) {
      coefficients_[static_cast<std::size_t>(q) * taps_ + j] = static_cast<float>(row[j] / sum);
    }
  }
  history_.assign(taps_ - 1, 0.0f);
  base_ = -static_cast<std::int64_t>(taps_ - 1);
}

std::vector<float> Resampler::process(std::span<const float> input) {
  if (passthrough_) return {input.begin(), input.end()};
  history_.insert(history_.end(), input.begin(), input.end());
  auto available = static_cast<std::uint64_t>(base_ + static_cast<std::int64_t>(history_.size()));

  std::vector<float> output;
  while (auto position = clock_.next_before(available)) {
    auto first =
        static_cast<std::size_t>(static_cast<std::int64_t>(position->index) - (taps_ - 1) - base_);
    auto row = static_cast<std::size_t>(static_cast<std::uint64_t>(position->phase) *
                                        table_phases_ / clock_.phases());
    const float* taps = &coefficients_[row * taps_];
    const float* samples = &history_[first];
    float sum = 0.0f;
    for (std::uint32_t j = 0; j < taps_; ++j) sum += samples[j] * taps[j];
    output.push_back(sum);
  }

  // Keep what the next output's window still reaches.
  std::int64_t keep_from =
      std::min(static_cast<std::int64_t>(clock_.upcoming_index()) - (taps_ - 1),
               static_cast<std::int64_t>(available));
  history_.erase(history_.begin(), history_.begin() + (keep_from - base_));
  base_ = keep_from;
  return output;
}

}  // namespace murvel::audio
