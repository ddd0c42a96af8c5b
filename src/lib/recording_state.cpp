/*
 * One process-wide atomic flag, written and read from any thread.
 */
#include "recording_state.hpp"

#include <atomic>

namespace murvel {
namespace {

std::atomic<bool> running{false};

}  // namespace

void set_recording_running(bool value) {
  running = value;
}

bool recording_running() {
  return running;
}

}  // namespace murvel
