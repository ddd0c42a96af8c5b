#pragma once

#include <chrono>
#include <cstdint>

namespace murvel::audio {

// Keeps a loopback track at wall-clock length when its endpoint sends nothing while
// nothing plays (WASAPI loopback). While idle, zeros are added up to a little before now;
// when packets resume, the jump in their device position (frames since the stream began)
// is filled with whatever zeros are still missing. A position jump longer than the time
// that really passed is not trusted beyond that time, and audio is never dropped: a packet
// that overlaps zeros already added is kept whole.
class SilenceFill {
 public:
  using Clock = std::chrono::steady_clock;

  // `allowance`: how late a packet may arrive after its audio was played; the idle fill
  // stays that far behind now so that it does not cover audio still on its way.
  SilenceFill(Clock::time_point start, std::chrono::milliseconds allowance);

  // Zeros to emit before a packet of `frames` read at `now` from `position`.
  std::uint64_t before_packet(std::uint64_t position, std::uint64_t frames, Clock::time_point now);
  // Zeros to emit now, when no packet came.
  std::uint64_t while_idle(Clock::time_point now);

 private:
  std::uint64_t frames_since_last_packet(Clock::time_point now) const;

  std::chrono::milliseconds allowance_;
  std::uint64_t expected_position_ = 0;  // where the next packet should start
  Clock::time_point last_packet_;        // when the last packet (or the start) was read
  std::uint64_t idle_zeros_ = 0;         // zeros added since then
};

}  // namespace murvel::audio
