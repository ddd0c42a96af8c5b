/*
 * Commands for the floating overlay and the main window, each finding its window by label through
 * the app handle on every call. Only creation takes the shared creation mutex, so two builds
 * cannot both close and reuse the label at once. The other commands act on whatever window holds
 * the label at that moment and return that window's own result.
 */
#include "overlay_commands.hpp"

#include "close_and_wait.hpp"
#include "satellite_windows.hpp"
#include "window_building.hpp"
#include "window_placement.hpp"

namespace murvel::overlay {

shell::Result<void> create_overlay_window(shell::AppHandle& app) {
  std::lock_guard lock(creation_mutex());
  // The old overlay must be gone before the new one can take its label: a close that is
  // only posted would leave the label taken and the build would fail.
  if (auto released = close_and_wait(app, kOverlayLabel); !released) return released;
  // The overlay is placed on the primary monitor at build time; with no primary monitor nothing is
  // built and its error is returned.
  auto monitor = primary_monitor_of(app);
  if (!monitor) return shell::make_error(monitor.error());
  return build_window(app, overlay_window_options(overlay_origin(*monitor)), true);
}

shell::Result<void> show_overlay_window(shell::AppHandle& app) {
  auto overlay = app.get_window(kOverlayLabel);
  if (!overlay) return {};
  return overlay->show();
}

shell::Result<void> close_overlay_window(shell::AppHandle& app) {
  auto overlay = app.get_window(kOverlayLabel);
  if (!overlay) return {};
  return overlay->close();
}

shell::Result<void> set_overlay_size(shell::AppHandle& app, double width, double height) {
  auto overlay = app.get_window(kOverlayLabel);
  if (!overlay) return {};
  // Position, width and scale are read before the resize, because the centre to keep is that of
  // the old width. Example: at scale 2, outer x 1000 and outer width 1122 give a logical left of
  // 500 and a centre of 780.5; a new width of 400 puts the left edge at 580.5.
  auto position = overlay->outer_position();
  if (!position) return shell::make_error(position.error());
  auto size = overlay->outer_size();
  if (!size) return shell::make_error(size.error());
  auto scale = overlay->scale_factor();
  if (!scale) return shell::make_error(scale.error());
  if (auto resized = overlay->set_size({width, height}); !resized) return resized;
  auto origin = recentred_origin(*position, size->width, *scale, width);
  return overlay->set_position(origin.x, origin.y);
}

shell::Result<void> set_overlay_ignore_cursor(shell::AppHandle& app, bool ignore) {
  auto overlay = app.get_window(kOverlayLabel);
  if (!overlay) return {};
  return overlay->set_ignore_cursor_events(ignore);
}

shell::Result<void> focus_main_window(shell::AppHandle& app) {
  auto main = app.get_window(kMainLabel);
  if (!main) return {};
  if (auto shown = main->show(); !shown) return shown;
  if (auto restored = main->unminimize(); !restored) return restored;
  return main->set_focus();
}

shell::Result<void> hide_main_window(shell::AppHandle& app) {
  auto main = app.get_window(kMainLabel);
  if (!main) return {};
  return main->hide();
}

}  // namespace murvel::overlay
