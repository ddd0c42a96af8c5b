#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace shell {

// A worker thread's stop request that also wakes the thread wherever it sleeps, and the lock
// under which the thread's other waits check their state.
//
// Stands where std::jthread's stop token and condition_variable_any's stop-aware waits would:
// with libstdc++ 12 for MinGW those waits end by removing a stop callback, which waits for a
// callback running on the stopping thread through an atomic wait that can miss its wake-up,
// and the stop then never returns (seen under Wine within a few hundred stops). Here the
// flag, the state and the sleep share one mutex, so no wake-up is lost on any platform.
class StopSignal {
 public:
  // Marks the stop and wakes every sleeper; later waits return at once. Thread-safe.
  void request_stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    wake_.notify_all();
  }

  bool stop_requested() const {
    std::lock_guard lock(mutex_);
    return stopped_;
  }

  // The lock to hold while changing what a wait() checks.
  std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

  // Wakes the waits after such a change; the lock need not be held.
  void notify() { wake_.notify_all(); }

  // Sleeps, with `lock` from lock(), until `ready` holds or a stop comes. Answers `ready`'s
  // last answer, so false means stopped before it held.
  template <typename Ready>
  bool wait(std::unique_lock<std::mutex>& lock, Ready ready) {
    wake_.wait(lock, [&] { return stopped_ || ready(); });
    return ready();
  }

  // Sleeps for `period` unless a stop comes first. False once stopped.
  template <typename Rep, typename Period>
  bool sleep_for(std::chrono::duration<Rep, Period> period) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, period, [this] { return stopped_; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
};

}  // namespace shell
