/*
 * Lets tests drive code that needs a window of type `Base` when no display is present. Every
 * changing call goes through `note`, which always succeeds and, only when a log vector was given,
 * appends "label.operation". Several windows may share one log, so a test sees the interleaved
 * order of calls across them. Reads touch no state and give fixed answers, so earlier calls never
 * change them: after `hide()`, `is_visible()` still answers true.
 */
#pragma once

#include <string>
#include <vector>

#include "shell/window.hpp"

namespace testing_support {

// Every window operation of `Base` (shell::Window or a backend's window) without a display:
// operations succeed and, when a log is given, are noted there as "<label>.<operation>" in
// order; reads answer a visible, decorated window at the origin.
template <class Base>
class StubWindow : public Base {
 public:
  // The log is borrowed, not owned: it must outlive the window, and nullptr turns logging off.
  explicit StubWindow(std::string label, std::vector<std::string>* log = nullptr)
      : label_(std::move(label)), log_(log) {}

  const std::string& label() const override { return label_; }

  shell::Result<void> show() override { return note("show"); }
  shell::Result<void> hide() override { return note("hide"); }
  shell::Result<void> unminimize() override { return note("unminimize"); }
  shell::Result<void> minimize() override { return note("minimize"); }
  shell::Result<void> maximize() override { return note("maximize"); }
  shell::Result<void> unmaximize() override { return note("unmaximize"); }
  shell::Result<void> toggle_maximize() override { return note("toggle_maximize"); }
  shell::Result<void> set_focus() override { return note("set_focus"); }
  shell::Result<void> close() override { return note("close"); }
  shell::Result<void> set_size(shell::LogicalSize) override { return note("set_size"); }
  shell::Result<void> set_position(double, double) override { return note("set_position"); }
  // From here the logged names differ from the method names ("ignore_cursor", "always_on_top",
  // "fullscreen"), and the bool argument is not recorded, so expected logs must use these short
  // names.
  shell::Result<void> set_ignore_cursor_events(bool) override { return note("ignore_cursor"); }
  shell::Result<void> set_always_on_top(bool) override { return note("always_on_top"); }
  shell::Result<void> set_fullscreen(bool) override { return note("fullscreen"); }
  shell::Result<void> start_dragging() override { return note("start_dragging"); }
  // Positions and sizes come back default-constructed, whatever `set_position` or `set_size` were
  // given.
  shell::Result<shell::PhysicalPosition> outer_position() override {
    return shell::PhysicalPosition{};
  }
  shell::Result<shell::PhysicalPosition> inner_position() override {
    return shell::PhysicalPosition{};
  }
  shell::Result<shell::PhysicalSize> outer_size() override { return shell::PhysicalSize{}; }
  shell::Result<shell::PhysicalSize> inner_size() override { return shell::PhysicalSize{}; }
  shell::Result<double> scale_factor() override { return 1.0; }
  shell::Result<bool> is_visible() override { return true; }
  shell::Result<bool> is_maximized() override { return false; }
  shell::Result<bool> is_minimized() override { return false; }
  shell::Result<bool> is_fullscreen() override { return false; }
  shell::Result<bool> is_focused() override { return false; }
  shell::Result<bool> is_always_on_top() override { return false; }
  shell::Result<bool> is_decorated() override { return true; }
  shell::Result<std::string> title() override { return std::string(); }
  shell::Result<std::string> url() override { return std::string(); }

 private:
  // Returning `{}` makes a successful result; for example, label "main" with `show()` logs
  // "main.show".
  shell::Result<void> note(const char* what) {
    if (log_) log_->push_back(label_ + "." + what);
    return {};
  }
  std::string label_;
  std::vector<std::string>* log_;
};

}  // namespace testing_support
