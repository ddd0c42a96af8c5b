/*
 * Counts the zero frames at kOutputRate needed so a packet stream keeps pace with wall time.
 * before_packet compares each packet's position with where the previous one ended. while_idle pays
 * out silence during gaps in delivery, and idle_zeros_ remembers that amount so before_packet does
 * not insert it twice.
 */
#include "silence_fill.hpp"

#include <algorithm>

#include "audio_payload.hpp"

namespace murvel::audio {

SilenceFill::SilenceFill(Clock::time_point start, std::chrono::milliseconds allowance)
    : allowance_(allowance), last_packet_(start) {}

std::uint64_t SilenceFill::frames_since_last_packet(Clock::time_point now) const {
  if (now <= last_packet_) return 0;
  auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - last_packet_).count();
  // Microseconds keep sub-millisecond precision; for example, 25 ms at a rate of 16000 give 400
  // frames.
  return static_cast<std::uint64_t>(elapsed) * kOutputRate / 1'000'000;
}

std::uint64_t SilenceFill::before_packet(std::uint64_t position, std::uint64_t frames,
                                         Clock::time_point now) {
  std::uint64_t gap = position > expected_position_ ? position - expected_position_ : 0;
  // The packet was read at `now`; its audio began `frames` earlier.
  std::uint64_t since = frames_since_last_packet(now);
  std::uint64_t passed = since > frames ? since - frames : 0;
  // The position gap is capped by the wall time elapsed beyond the packet's length plus the
  // allowance.
  std::uint64_t missing = std::min(gap, passed + kOutputRate * allowance_.count() / 1000);
  std::uint64_t zeros = missing > idle_zeros_ ? missing - idle_zeros_ : 0;
  expected_position_ = position + frames;
  last_packet_ = now;
  idle_zeros_ = 0;
  return zeros;
}

std::uint64_t SilenceFill::while_idle(Clock::time_point now) {
  std::uint64_t since = frames_since_last_packet(now);
  std::uint64_t held_back = kOutputRate * allowance_.count() / 1000;
  std::uint64_t target = since > held_back ? since - held_back : 0;
  // Silence already paid is never taken back; it only grows.
  if (target <= idle_zeros_) return 0;
  std::uint64_t zeros = target - idle_zeros_;
  idle_zeros_ = target;
  return zeros;
}

}  // namespace murvel::audio
