/*
 * Creates, shows, resizes and closes the overlay card windows: the notification card, the popup
 * and the auto-record notice. The creation functions here hold creation_mutex while they look up
 * and build a window, so two of them cannot both build one under the same label. Closing and
 * resizing skip the lock and do nothing when the window is absent. The notification card is hidden
 * rather than closed, so its loaded page can be shown again.
 */
#include "card_commands.hpp"

#include <cstdio>

#include "close_and_wait.hpp"
#include "satellite_windows.hpp"
#include "shell/log_text.hpp"
#include "uri_component.hpp"
#include "window_building.hpp"
#include "window_placement.hpp"

namespace murvel::overlay {
namespace {

// Places the card at the inset origin of the primary monitor; a missing monitor becomes an error
// Result.
shell::Result<void> build_inset_card(shell::AppHandle& app, const char* label, const char* page,
                                     bool hidden) {
  auto monitor = primary_monitor_of(app);
  if (!monitor) return shell::make_error(monitor.error());
  return build_window(app, card_window_options(label, page, inset_card_origin(*monitor)), hidden);
}

shell::Result<void> resize(shell::AppHandle& app, const char* label, double width, double height) {
  auto window = app.get_window(label);
  // A window that is not open is no error, and resizing it is simply skipped.
  if (!window) return {};
  return window->set_size({width, height});
}

shell::Result<void> close_if_open(shell::AppHandle& app, const char* label) {
  auto window = app.get_window(label);
  if (!window) return {};
  return window->close();
}

// Flushed after every line, so the log appears at once even when stdout is a pipe.
void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

shell::Result<void> ensure_notification_window(shell::AppHandle& app) {
  std::lock_guard lock(creation_mutex());
  if (app.get_window(kNotificationLabel)) return {};
  // Built hidden, so the window is prepared without being shown.
  return build_inset_card(app, kNotificationLabel, "notification.html", true);
}

shell::Result<void> create_notification_window(shell::AppHandle& app) {
  std::lock_guard lock(creation_mutex());
  auto existing = app.get_window(kNotificationLabel);
  if (!existing) return build_inset_card(app, kNotificationLabel, "notification.html", false);
  // An existing window is shown and told again that the page is ready; a failed emit is ignored.
  if (auto shown = existing->show(); !shown) return shown;
  // The page loaded long ago and will not announce itself again.
  (void)app.emit("notification-ui-ready", nullptr);
  return {};
}

shell::Result<void> close_notification_window(shell::AppHandle& app) {
  auto window = app.get_window(kNotificationLabel);
  if (!window) return {};
  return window->hide();
}

shell::Result<void> set_notification_size(shell::AppHandle& app, double width, double height) {
  return resize(app, kNotificationLabel, width, height);
}

shell::Result<void> create_popup_window(shell::AppHandle& app) {
  std::lock_guard lock(creation_mutex());
  // An existing popup is only shown, and its size and place stay as they were.
  if (auto existing = app.get_window(kPopupLabel)) return existing->show();
  return build_inset_card(app, kPopupLabel, "popup.html", false);
}

shell::Result<void> close_popup_window(shell::AppHandle& app) {
  return close_if_open(app, kPopupLabel);
}

shell::Result<void> set_popup_size(shell::AppHandle& app, double width, double height) {
  return resize(app, kPopupLabel, width, height);
}

std::string auto_record_page(const std::string& platform, const std::string& display_name) {
  // Both values are URI-encoded, so a name like "A&B" cannot add query parameters.
  return "auto-record-popup.html?platform=" + encode_uri_component(platform) +
         "&platformDisplayName=" + encode_uri_component(display_name);
}

shell::Result<void> create_auto_record_popup(shell::AppHandle& app, const std::string& platform,
                                             const std::string& platform_display_name) {
  say("[AutoRecordPopup] Creating popup for: " + shell::log_safe(platform_display_name) + " (" +
      shell::log_safe(platform) + ")");
  std::lock_guard lock(creation_mutex());
  // If closing the old notice fails, nothing new is built and that failure is returned.
  if (app.get_window(kAutoRecordLabel)) {
    say("[AutoRecordPopup] Popup already exists, replacing");
    // The new notice takes the old one's label: it is built once the old one is gone.
    if (auto released = close_and_wait(app, kAutoRecordLabel); !released) return released;
  }
  auto monitor = primary_monitor_of(app);
  if (!monitor) return shell::make_error(monitor.error());
  auto options =
      card_window_options(kAutoRecordLabel, auto_record_page(platform, platform_display_name),
                          flush_card_origin(*monitor));
  if (auto built = build_window(app, options, false); !built) return built;
  say("[AutoRecordPopup] Popup created successfully");
  return {};
}

shell::Result<void> close_auto_record_popup(shell::AppHandle& app) {
  return close_if_open(app, kAutoRecordLabel);
}

}  // namespace murvel::overlay
