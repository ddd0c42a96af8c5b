// Also built for Windows and run under Wine, where the stop-token waits this replaces could
// hang a stop.
#include "shell/stop_signal.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A stop that comes as the sleeper starts, sleeps or wakes: each of many stops must return.
TEST(StopSignal, EveryStopWakesTheSleeperAndReturns) {
  for (int round = 0; round < 2000; ++round) {
    shell::StopSignal stop;
    std::optional<bool> woke_ready;
    std::jthread sleeper([&] {
      auto lock = stop.lock();
      woke_ready = stop.wait(lock, [] { return false; });
    });
    if (round % 2) std::this_thread::yield();
    stop.request_stop();
    sleeper.join();
    ASSERT_EQ(woke_ready, false) << "round " << round;
  }
}

TEST(StopSignal, AWaitEndsWhenItsStateIsReadyWithoutAStop) {
  shell::StopSignal stop;
  bool ready = false;
  std::optional<bool> answer;
  std::jthread waiter([&] {
    auto lock = stop.lock();
    answer = stop.wait(lock, [&] { return ready; });
  });
  {
    auto lock = stop.lock();
    ready = true;
  }
  stop.notify();
  waiter.join();
  EXPECT_EQ(answer, true);
  EXPECT_FALSE(stop.stop_requested());
}

TEST(StopSignal, SleepsRunTheirTimeUntilStoppedAndNotAfter) {
  shell::StopSignal stop;
  EXPECT_TRUE(stop.sleep_for(1ms));
  bool slept_through = true;
  std::jthread sleeper([&] { slept_through = stop.sleep_for(1h); });
  stop.request_stop();
  sleeper.join();
  EXPECT_FALSE(slept_through);
  EXPECT_FALSE(stop.sleep_for(1h));
  EXPECT_TRUE(stop.stop_requested());
}

}  // namespace
