/*
 * Implements the permission commands over a PermissionPlatform: each command dispatches on
 * PermissionType to the platform's probes, consent store, settings opener or start-at-login
 * object. Microphone checks and requests both write the consent store, so even a plain check
 * updates the system's record of use. Every status comes from status_of, so its flags follow the
 * state alone, with a reason added only for a missing input device.
 */
#include "permission_commands.hpp"

#include <string>

namespace murvel::permissions {
namespace {

PermissionStatus microphone_status(PermissionPlatform& platform) {
  auto probed = platform.microphone->probe();
  // A failed probe is reported once, then treated as notdetermined, so can_request stays true.
  if (!probed) platform.diagnostic("Microphone check error: " + probed.error());
  auto state = probed ? *probed : PermissionState::NotDetermined;
  platform.consent->record(state);
  auto status = status_of(state);
  // Only the no-device prefix sets a reason: an error beginning "No input device available: "
  // gives notdetermined plus that text, while any other error gives notdetermined with no reason.
  if (!probed && probed.error().starts_with(kNoInputDevice)) status.reason = probed.error();
  return status;
}

PermissionState screen_state(PermissionPlatform& platform) {
  return platform.screen->can_capture() ? PermissionState::Granted : PermissionState::Denied;
}

PermissionState autostart_state(PermissionPlatform& platform) {
  auto enabled = platform.start_at_login->is_enabled();
  // A read error counts like a disabled entry: notdetermined, so the page may still ask.
  return enabled && *enabled ? PermissionState::Granted : PermissionState::NotDetermined;
}

// A page that cannot be opened falls back to the settings home; only the home's own
// failure is reported.
shell::Result<void> open_settings_page(SettingsOpener& opener, SettingsPage page) {
  auto failed = opener.open(page);
  if (!failed) return {};
  // When the page was Home itself there is no second try, and its code is reported at once.
  if (page != SettingsPage::Home) failed = opener.open(SettingsPage::Home);
  if (!failed) return {};
  return shell::make_error("ShellExecuteW failed with code: " + std::to_string(*failed));
}

}  // namespace

PermissionStatus check_permission(PermissionPlatform& platform, PermissionType type) {
  switch (type) {
    case PermissionType::Microphone:
      return microphone_status(platform);
    case PermissionType::ScreenRecording:
      return status_of(screen_state(platform));
    case PermissionType::Accessibility:
      return status_of(PermissionState::Granted);
    case PermissionType::Autostart:
      return status_of(autostart_state(platform));
  }
  // Reached only for a value outside the four enumerators.
  return status_of(PermissionState::NotDetermined);
}

nlohmann::ordered_json check_all_permissions(PermissionPlatform& platform) {
  auto all = nlohmann::ordered_json::object();
  for (auto type : kPermissionTypes)
    all[std::string(to_string(type))] = to_json(check_permission(platform, type));
  return all;
}

shell::Result<void> request_permission(PermissionPlatform& platform, PermissionType type) {
  switch (type) {
    case PermissionType::Microphone: {
      // No consent prompt exists to show: record the use, then test access again.
      platform.consent->record(std::nullopt);
      auto probed = platform.microphone->probe();
      if (probed) {
        platform.consent->record(*probed);
      } else {
        platform.diagnostic("Microphone initialization failed: " + probed.error());
        // Unlike a check, a failed probe here is stored as Deny, yet the request still succeeds.
        platform.consent->record(PermissionState::Denied);
      }
      return {};
    }
    case PermissionType::Autostart:
      return set_autostart(*platform.start_at_login, true);
    case PermissionType::ScreenRecording:
    case PermissionType::Accessibility:
      return {};
  }
  return {};
}

shell::Result<void> open_system_settings(PermissionPlatform& platform, PermissionType type) {
  auto& opener = *platform.settings;
  switch (type) {
    case PermissionType::Microphone:
      return open_settings_page(opener, SettingsPage::Microphone);
    case PermissionType::ScreenRecording: {
      // Each call already falls back to Home, so a failing ScreenCapture page leads to Privacy and
      // then Home again; only the last error is returned.
      if (open_settings_page(opener, SettingsPage::ScreenCapture)) return {};
      return open_settings_page(opener, SettingsPage::Privacy);
    }
    case PermissionType::Accessibility:
      return {};
    case PermissionType::Autostart:
      return open_settings_page(opener, SettingsPage::StartupApps);
  }
  return {};
}

shell::Result<void> set_autostart(StartAtLogin& start_at_login, bool enable) {
  auto changed = enable ? start_at_login.enable() : start_at_login.disable();
  if (changed) return {};
  return shell::make_error(
      std::string(enable ? "Failed to enable auto-start: " : "Failed to disable auto-start: ") +
      changed.error());
}

}  // namespace murvel::permissions
