/*
 * Shared helpers for building satellite windows: the primary monitor as a result, creation with an
 * optional show, and one process-wide mutex.
 */
#include "window_building.hpp"

namespace murvel::overlay {

shell::Result<shell::Monitor> primary_monitor_of(shell::AppHandle& app) {
  auto monitor = app.primary_monitor();
  if (!monitor) return shell::make_error(kNoPrimaryMonitor);
  return *monitor;
}

shell::Result<void> build_window(shell::AppHandle& app, const shell::WindowOptions& options,
                                 bool hidden) {
  auto window = app.create_window(options);
  if (!window) return shell::make_error(window.error());
  if (hidden) return {};
  return (*window)->show();
}

std::mutex& creation_mutex() {
  // A function-local static, created on the first call, so every caller shares the same mutex.
  static std::mutex mutex;
  return mutex;
}

}  // namespace murvel::overlay
