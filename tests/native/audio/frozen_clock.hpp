#pragma once

#include <chrono>

#include "audio/spool_writer.hpp"

namespace testing_support {

// Tests hand a spool their audio all at once, not at its pace: on the steady clock a slow
// machine would see a capture's first chunk arrive late and pad it with silence. Here time
// stands still, so audio handed over counts as arriving when the recording began.
inline murvel::audio::SpoolWriter::Clock::time_point frozen_clock() {
  return murvel::audio::SpoolWriter::Clock::time_point(std::chrono::hours(1));
}

}  // namespace testing_support
