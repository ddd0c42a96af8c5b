// The cursor thread with a scripted source: one loop at most, joined by stop, events only
// while an overlay exists. Runs under the thread sanitizer too.
#include "cursor/cursor_tracker.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "fake_app.hpp"

using namespace std::chrono_literals;

namespace {

// Counts the sources alive: each running loop owns exactly one.
struct SourceCounts {
  // opened counts calls to the opener, alive rises in each ScriptedSource constructor and falls in
  // its destructor, and reads counts position() calls; the tests read alive == 0 right after stop
  // as proof that the loop's source has been destroyed.
  std::atomic<int> opened{0};
  std::atomic<int> alive{0};
  std::atomic<int> reads{0};
};

// The nth read gives x = -100 + n and y = 40; for example, the first read is (-99, 40), and x
// stays negative for the first 99 reads.
class ScriptedSource final : public murvel::cursor::CursorSource {
 public:
  explicit ScriptedSource(SourceCounts& counts) : counts_(counts) { ++counts_.alive; }
  ~ScriptedSource() override { --counts_.alive; }
  std::optional<murvel::cursor::CursorPoint> position() override {
    int n = ++counts_.reads;
    return murvel::cursor::CursorPoint{-100 + n, 40};
  }
  const char* platform() const override { return "Test"; }
  const char* query() const override { return "TestQuery"; }

 private:
  SourceCounts& counts_;
};

// The lambda captures counts by reference, so counts must outlive the tracker and every loop it
// starts; each call bumps opened and builds a fresh source.
murvel::cursor::SourceOpener opener(SourceCounts& counts) {
  return [&counts]() -> shell::Result<std::unique_ptr<murvel::cursor::CursorSource>> {
    ++counts.opened;
    return std::unique_ptr<murvel::cursor::CursorSource>(std::make_unique<ScriptedSource>(counts));
  };
}

// Emits and window look-ups come from the tracking thread while the test reads them.
class CursorApp final : public testing_support::FakeApp {
 public:
  // Returns the overlay window only for the label "overlay" and only after set_overlay(true); the
  // first test expects no emits while this returns nullptr.
  shell::WindowPtr get_window(const std::string& label) const override {
    std::lock_guard lock(mutex_);
    return label == "overlay" && overlay ? overlay_window_ : nullptr;
  }
  // Runs on the tracking thread while taken() runs on the test thread, hence the shared mutex.
  shell::Result<void> emit(const std::string& event, const nlohmann::json& payload) override {
    std::lock_guard lock(mutex_);
    events.push_back({event, payload});
    return {};
  }
  void set_overlay(bool present) {
    std::lock_guard lock(mutex_);
    overlay = present;
  }
  // Returns a copy, so callers can iterate without holding the lock while the loop keeps emitting.
  std::vector<std::pair<std::string, nlohmann::json>> taken() const {
    std::lock_guard lock(mutex_);
    return events;
  }

 private:
  mutable std::mutex mutex_;
  bool overlay = false;
  shell::WindowPtr overlay_window_ = std::make_shared<testing_support::RecordingWindow>("overlay");
  std::vector<std::pair<std::string, nlohmann::json>> events;
};

// Polls every 2 ms and gives up after 30 s, returning false so an ASSERT fails rather than
// hanging.
template <typename Condition>
bool eventually(Condition condition) {
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

TEST(CursorTracker, SendsPositionsOnlyWhileAnOverlayExists) {
  SourceCounts counts;
  auto app = std::make_shared<CursorApp>();
  murvel::cursor::CursorTracker tracker(opener(counts), 1ms);
  ASSERT_TRUE(tracker.start(app));
  // Five reads show that the loop is running; with no overlay, none of them may emit.
  ASSERT_TRUE(eventually([&] { return counts.reads >= 5; }));
  EXPECT_TRUE(app->taken().empty());

  app->set_overlay(true);
  ASSERT_TRUE(eventually([&] { return app->taken().size() >= 3; }));
  tracker.stop();
  for (const auto& [event, payload] : app->taken()) {
    EXPECT_EQ(event, "cursor-move");
    EXPECT_TRUE(payload["x"].is_number_float() && payload["y"].is_number_float()) << payload;
    // Holds only while fewer than 100 reads have happened, since x = -100 + n.
    EXPECT_LT(payload["x"].get<double>(), 0) << "left of the primary monitor stays negative";
    EXPECT_EQ(payload["y"], 40.0);
  }
}

TEST(CursorTracker, StartsOneLoopAndStopJoinsIt) {
  SourceCounts counts;
  auto app = std::make_shared<CursorApp>();
  app->set_overlay(true);
  murvel::cursor::CursorTracker tracker(opener(counts), 1ms);
  tracker.stop();  // a stop while off changes nothing
  EXPECT_FALSE(tracker.tracking());

  ASSERT_TRUE(tracker.start(app));
  // A second start while running reports success without opening a second source, so opened stays
  // 1.
  ASSERT_TRUE(tracker.start(app));
  EXPECT_EQ(counts.opened, 1);
  EXPECT_TRUE(tracker.tracking());

  // Stop then start at once: the first loop has ended before the second begins.
  for (int round = 0; round < 20; ++round) {
    // Each round checks three things: stop joins before returning (alive 0), no event arrives in
    // the next 3 ms, and a new start brings alive back to exactly 1.
    tracker.stop();
    EXPECT_EQ(counts.alive, 0) << "stop returned before its loop ended";
    auto sent = app->taken().size();
    std::this_thread::sleep_for(3ms);
    EXPECT_EQ(app->taken().size(), sent) << "an event after stop";
    ASSERT_TRUE(tracker.start(app));
    EXPECT_EQ(counts.alive, 1);
  }
  tracker.stop();
  EXPECT_EQ(counts.alive, 0);
}

TEST(CursorTracker, StopWakesTheLoopInsteadOfWaitingOutItsSleep) {
  SourceCounts counts;
  auto app = std::make_shared<CursorApp>();
  // With a 60 s interval, a stop that waited out the sleep would take far longer than the 20 s
  // bound.
  murvel::cursor::CursorTracker tracker(opener(counts), 60s);
  ASSERT_TRUE(tracker.start(app));
  ASSERT_TRUE(eventually([&] { return counts.reads >= 1; }));
  auto began = std::chrono::steady_clock::now();
  tracker.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - began, 20s);
  EXPECT_EQ(counts.alive, 0);
}

TEST(CursorTracker, AFailedStartLeavesTrackingOffWithTheReason) {
  SourceCounts counts;
  bool refuse = true;
  murvel::cursor::CursorTracker tracker(
      [&]() -> shell::Result<std::unique_ptr<murvel::cursor::CursorSource>> {
        if (refuse) return shell::make_error("cannot open the X display");
        return opener(counts)();
      },
      1ms);
  auto app = std::make_shared<CursorApp>();
  auto started = tracker.start(app);
  ASSERT_FALSE(started);
  // The opener's message is wrapped behind the prefix "Failed to start cursor tracking: ".
  EXPECT_EQ(started.error(), "Failed to start cursor tracking: cannot open the X display");
  EXPECT_FALSE(tracker.tracking());

  // refuse is captured by reference, so a later start calls the opener again and now succeeds.
  refuse = false;
  ASSERT_TRUE(tracker.start(app));
  EXPECT_TRUE(tracker.tracking());
}

TEST(CursorTracker, DestroyingARunningTrackerJoinsItsLoop) {
  SourceCounts counts;
  auto app = std::make_shared<CursorApp>();
  {
    // Leaving this scope destroys the running tracker; alive 0 afterwards shows that the
    // destructor joined the loop.
    murvel::cursor::CursorTracker tracker(opener(counts), 1ms);
    ASSERT_TRUE(tracker.start(app));
    ASSERT_TRUE(eventually([&] { return counts.reads >= 2; }));
  }
  EXPECT_EQ(counts.alive, 0);
}

}  // namespace
