/*
 * Test doubles for an application shell that record what the code under test does to them.
 * SatelliteApp keeps its windows in a map by label, guarded by mutex_. Each SatelliteWindow
 * reports its operations back through note as "label.operation" strings in notes. A close only
 * notes "label.close" and starts a jthread that erases the window after close_delay, so a closed
 * window can still be found for a while. create_window refuses a label already taken, appends the
 * options to built and notes "build " plus the label, and emit notes the event with its JSON
 * payload.
 */
#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fake_app.hpp"

namespace testing_support {

class SatelliteApp;

// A window that notes its operations in its app's log and leaves the registry some time
// after a close, the way a close carried out later on the UI thread does.
class SatelliteWindow final : public StubWindow<shell::Window> {
 public:
  // The window keeps a reference to app, so the app must outlive every call made on the window.
  SatelliteWindow(SatelliteApp& app, std::string label) : StubWindow(std::move(label)), app_(app) {}

  shell::Result<void> show() override { return note("show"); }
  shell::Result<void> hide() override { return note("hide"); }
  shell::Result<void> unminimize() override { return note("unminimize"); }
  shell::Result<void> set_focus() override { return note("set_focus"); }
  shell::Result<void> close() override;
  shell::Result<void> set_size(shell::LogicalSize size) override {
    return note("set_size " + number(size.width) + "x" + number(size.height));
  }
  shell::Result<void> set_position(double x, double y) override {
    return note("set_position " + number(x) + "," + number(y));
  }
  shell::Result<void> set_ignore_cursor_events(bool ignore) override {
    return note(std::string("ignore_cursor ") + (ignore ? "true" : "false"));
  }
  // These three return the public fields as the test set them and record no note.
  shell::Result<shell::PhysicalPosition> outer_position() override { return outer; }
  shell::Result<shell::PhysicalSize> outer_size() override { return size; }
  shell::Result<double> scale_factor() override { return scale; }

  // %.4g keeps four significant digits: 679.5 gives "679.5", 1920 gives "1920", and 12000 gives
  // "1.2e+04".
  static std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.4g", value);
    return text;
  }

  shell::PhysicalPosition outer{};
  shell::PhysicalSize size{};
  double scale = 1.0;
  // A failed show, as when the window went before the request could be delivered.
  bool show_fails = false;

 private:
  shell::Result<void> note(const std::string& what);
  SatelliteApp& app_;
};

// An application whose windows leave the registry `close_delay` after a close (never, when
// unset), whose primary monitor the test sets, and which notes what it builds and emits.
// Safe to call from several threads.
class SatelliteApp final : public FakeApp {
 public:
  ~SatelliteApp() override {
    // The closers are taken out under the lock and joined by the jthread destructors only after
    // the lock is released, because each closer locks mutex_ after its sleep. This also finishes
    // them before windows_ and mutex_, which they use, are destroyed.
    std::vector<std::jthread> closers;
    {
      std::lock_guard lock(mutex_);
      closers.swap(closers_);
    }
  }

  // Unlike create_window, this replaces any window with that label and records nothing in built or
  // notes.
  std::shared_ptr<SatelliteWindow> add(const std::string& label) {
    std::lock_guard lock(mutex_);
    auto window = std::make_shared<SatelliteWindow>(*this, label);
    windows_[label] = window;
    return window;
  }
  std::shared_ptr<SatelliteWindow> window(const std::string& label) const {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(label);
    return it == windows_.end() ? nullptr : it->second;
  }

  shell::WindowPtr get_window(const std::string& label) const override { return window(label); }
  std::vector<shell::WindowPtr> windows() const override {
    std::lock_guard lock(mutex_);
    std::vector<shell::WindowPtr> all;
    for (const auto& [label, window] : windows_) all.push_back(window);
    return all;
  }
  shell::Result<shell::WindowPtr> create_window(const shell::WindowOptions& options) override {
    std::lock_guard lock(mutex_);
    // A closed window stays registered until its closer runs, so reusing its label within
    // close_delay fails here.
    if (windows_.count(options.label))
      return shell::make_error("a window with label `" + options.label + "` already exists");
    built.push_back(options);
    auto window = std::make_shared<SatelliteWindow>(*this, options.label);
    windows_[options.label] = window;
    notes.push_back("build " + options.label);
    return shell::WindowPtr(window);
  }
  std::optional<shell::Monitor> primary_monitor() const override { return monitor; }
  shell::Result<void> emit(const std::string& event, const nlohmann::json& payload) override {
    std::lock_guard lock(mutex_);
    notes.push_back("emit " + event + " " + payload.dump());
    return {};
  }

  void close_later(const std::string& label) {
    std::lock_guard lock(mutex_);
    notes.push_back(label + ".close");
    // The note is taken at once; when close_delay is unset, the window is never erased.
    if (!close_delay) return;
    auto delay = *close_delay;
    // Each close gets its own thread, and these threads are joined only when the app is destroyed.
    closers_.emplace_back([this, label, delay] {
      std::this_thread::sleep_for(delay);
      std::lock_guard lock(mutex_);
      windows_.erase(label);
    });
  }
  void note(const std::string& what) {
    std::lock_guard lock(mutex_);
    notes.push_back(what);
  }
  std::vector<std::string> taken_notes() {
    std::lock_guard lock(mutex_);
    return notes;
  }

  std::optional<shell::Monitor> monitor;
  std::optional<std::chrono::milliseconds> close_delay = std::chrono::milliseconds(20);
  std::vector<shell::WindowOptions> built;
  std::vector<std::string> notes;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<SatelliteWindow>> windows_;
  std::vector<std::jthread> closers_;
};

inline shell::Result<void> SatelliteWindow::close() {
  app_.close_later(label());
  return {};
}

inline shell::Result<void> SatelliteWindow::note(const std::string& what) {
  // Only show can fail, and a failed show leaves no note.
  if (what == "show" && show_fails) return shell::make_error("window " + label() + " is closed");
  app_.note(label() + "." + what);
  return {};
}

}  // namespace testing_support
