#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "cursor_source.hpp"
#include "shell/app_handle.hpp"
#include "shell/result.hpp"
#include "shell/stop_signal.hpp"

namespace murvel::cursor {

using SourceOpener = std::function<shell::Result<std::unique_ptr<CursorSource>>()>;

inline constexpr std::chrono::milliseconds kSamplePeriod{16};

// The thread that sends "cursor-move" ({x, y}) to every window about every period while a
// window labelled "overlay" exists. One thread at most; stop (and destruction) join it, so
// a stop followed by a start never leaves two loops and nothing emits after the app ends.
class CursorTracker {
 public:
  explicit CursorTracker(SourceOpener open = &open_cursor_source,
                         std::chrono::milliseconds period = kSamplePeriod);
  ~CursorTracker();
  CursorTracker(const CursorTracker&) = delete;
  CursorTracker& operator=(const CursorTracker&) = delete;

  // Starts the thread unless it runs. Fails with "Failed to start cursor tracking: ..." when
  // the source cannot be opened or the thread cannot be started; tracking stays off then.
  shell::Result<void> start(const shell::AppPtr& app);
  // Stops the thread and waits for it to end. Does nothing when tracking is off.
  void stop();
  bool tracking() const;

 private:
  SourceOpener open_;
  std::chrono::milliseconds period_;
  mutable std::mutex mutex_;
  // The running thread's stop; none while tracking is off.
  std::unique_ptr<shell::StopSignal> stop_;
  std::jthread thread_;
};

// The process's tracker, behind start_cursor_tracking and stop_cursor_tracking.
CursorTracker& cursor_tracker();

}  // namespace murvel::cursor
