/*
 * Runs the cursor tracking thread. start opens a source through the opener and launches
 * tracking_loop on a jthread with a new StopSignal; stop requests that signal, joins the thread
 * and clears both. One mutex guards the thread and the signal, so start and stop called from
 * different threads do not overlap. cursor_tracker gives the process one shared tracker.
 */
#include "cursor_tracker.hpp"

#include <cstdio>
#include <system_error>

namespace murvel::cursor {
namespace {

constexpr auto kStatisticsInterval = std::chrono::seconds(2);

void tracking_loop(shell::StopSignal& stop, shell::AppPtr app, std::unique_ptr<CursorSource> source,
                   std::chrono::milliseconds period) {
  std::fprintf(stderr, "[cursor] %s cursor tracking loop started\n", source->platform());
  auto last_statistics = std::chrono::steady_clock::now();
  std::uint32_t emits = 0;
  while (!stop.stop_requested()) {
    // A failed read is logged, and the loop tries again after the usual pause.
    if (auto point = source->position()) {
      // The position is read on every pass but sent only while an overlay window exists.
      if (app->get_window("overlay")) {
        // A failed emit (the app is ending) changes nothing here; the count is only a figure.
        (void)app->emit("cursor-move", {{"x", static_cast<double>(point->x)},
                                        {"y", static_cast<double>(point->y)}});
        ++emits;
      }
      auto now = std::chrono::steady_clock::now();
      // A status line is printed at most every 2 seconds, and only on passes where a position was
      // read.
      if (now - last_statistics > kStatisticsInterval) {
        bool overlay = app->get_window("overlay") != nullptr;
        std::fprintf(stderr, "[cursor] %s cursor at (%d, %d), emits: %u, overlay exists: %s\n",
                     source->platform(), point->x, point->y, emits, overlay ? "true" : "false");
        last_statistics = now;
      }
    } else {
      std::fprintf(stderr, "[cursor] %s failed\n", source->query());
    }
    // Woken at once by a stop, so a stop waits for one pass at most.
    stop.sleep_for(period);
  }
  std::fprintf(stderr, "[cursor] %s cursor tracking loop stopped\n", source->platform());
}

shell::Error start_failure(const std::string& reason) {
  return shell::make_error("Failed to start cursor tracking: " + reason);
}

}  // namespace

CursorTracker::CursorTracker(SourceOpener open, std::chrono::milliseconds period)
    : open_(std::move(open)), period_(period) {}

CursorTracker::~CursorTracker() {
  stop();
}

shell::Result<void> CursorTracker::start(const shell::AppPtr& app) {
  std::lock_guard lock(mutex_);
  // If tracking already runs, start succeeds without opening another source.
  if (thread_.joinable()) return {};
  auto source = open_();
  if (!source) return start_failure(source.error());
  try {
    auto stop = std::make_unique<shell::StopSignal>();
    // The loop holds a reference to the StopSignal, which stays owned through stop_ until after
    // the join in stop.
    thread_ = std::jthread(tracking_loop, std::ref(*stop), app, std::move(*source), period_);
    // stop_ is set only once the thread exists, so a failed start leaves tracking off.
    stop_ = std::move(stop);
  } catch (const std::system_error& error) {
    return start_failure(error.what());
  }
  return {};
}

void CursorTracker::stop() {
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) return;
  stop_->request_stop();
  thread_.join();
  // Replacing the thread with an empty jthread makes joinable false, so a later start can run
  // again.
  thread_ = std::jthread();
  stop_.reset();
}

bool CursorTracker::tracking() const {
  std::lock_guard lock(mutex_);
  return thread_.joinable();
}

CursorTracker& cursor_tracker() {
  static CursorTracker tracker;
  return tracker;
}

}  // namespace murvel::cursor
