/*
 * Drives SilenceFill through scripted timelines of loopback packets and empty waits, checking how
 * many zero frames it asks for before each packet or during each wait. Each case starts a fresh
 * fill at a zero time point with a 200 ms allowance. The numbers use 16 frames per millisecond, so
 * a 10 ms packet is 160 frames.
 */
#include "audio/silence_fill.hpp"

#include <gtest/gtest.h>

namespace {

using murvel::audio::SilenceFill;
using std::chrono::milliseconds;

// One step of a loopback stream, at a time after the start: a packet, or a wait that
// ended without one.
struct Step {
  int at_ms;
  bool packet;
  std::uint64_t position = 0;
  std::uint64_t frames = 0;
  // The zero frames the fill should answer for this step; unlike position and frames it has no
  // default, so every step must state it.
  std::uint64_t zeros;  // expected
};

TEST(SilenceFill, KeepsTheTrackAtWallClockLength) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // The bounded jump is derived from the time passed plus the allowance: at 1010 ms the track may
  // reach (1010 + 200) × 16 = 19360 frames, and less the packet's 160 and the 160 already written
  // that leaves 15840 + 3200 = 19040.
  const Case cases[] = {
      {"continuous packets need nothing",
       {{10, true, 0, 160, 0}, {20, true, 160, 160, 0}, {30, true, 320, 160, 0}}},
      {"a jump in position after silence is filled",
       {{10, true, 0, 160, 0}, {2010, true, 32000, 160, 31840}, {2020, true, 32160, 160, 0}}},
      {"idle waits fill up to the allowance behind now; the rest comes with the next packet",
       {{10, true, 0, 160, 0},
        {400, false, 0, 0, 3040},
        {800, false, 0, 0, 6400},
        {1010, true, 16000, 160, 6400}}},
      {"a position that did not move keeps the idle zeros and loses no audio",
       {{10, true, 0, 160, 0}, {1000, false, 0, 0, 12640}, {1010, true, 160, 160, 0}}},
      {"a jump larger than the time that passed is bounded by that time",
       {{10, true, 0, 160, 0}, {1010, true, 10'000'000, 160, 15840 + 3200}}},
      {"silence before the first packet",
       {{500, false, 0, 0, 4800}, {1010, true, 16000, 160, 11200}}},
      {"a short wait stays inside the allowance", {{10, true, 0, 160, 0}, {150, false, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    auto start = SilenceFill::Clock::time_point{};
    SilenceFill fill(start, milliseconds(200));
    for (const auto& step : c.steps) {
      auto now = start + milliseconds(step.at_ms);
      auto zeros =
          step.packet ? fill.before_packet(step.position, step.frames, now) : fill.while_idle(now);
      EXPECT_EQ(zeros, step.zeros) << c.what << " at " << step.at_ms << " ms";
    }
  }
}

}  // namespace
