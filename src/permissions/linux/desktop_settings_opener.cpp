/*
 * Finds and starts a desktop settings program for a page. A fixed table lists candidate commands
 * per page and desktop; settings_commands puts the rows of the current desktops first, and open
 * tries them in that order until one starts, reporting kNoSettingsProgram when none does.
 */
#include "desktop_settings_opener.hpp"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace murvel::permissions {
namespace {

struct SettingsCommand {
  SettingsPage page;
  const char* desktop;  // the XDG_CURRENT_DESKTOP name it belongs to; "" for any desktop
  std::vector<std::string> argv;
};

// X11 has no screen-capture permission; its nearest page is GNOME's privacy panel.
const std::vector<SettingsCommand>& command_table() {
  // Built once on first use; within each group, table order is the order in which programs are
  // tried.
  static const std::vector<SettingsCommand> table = {
      {SettingsPage::Microphone, "GNOME", {"gnome-control-center", "sound"}},
      {SettingsPage::Microphone, "KDE", {"systemsettings", "kcm_pulseaudio"}},
      {SettingsPage::Microphone, "", {"pavucontrol", "--tab=4"}},
      {SettingsPage::ScreenCapture, "GNOME", {"gnome-control-center", "privacy"}},
      {SettingsPage::Privacy, "GNOME", {"gnome-control-center", "privacy"}},
      {SettingsPage::StartupApps, "KDE", {"systemsettings", "kcm_autostart"}},
      {SettingsPage::StartupApps, "XFCE", {"xfce4-session-settings"}},
      {SettingsPage::StartupApps, "GNOME", {"gnome-session-properties"}},
      {SettingsPage::Home, "GNOME", {"gnome-control-center"}},
      {SettingsPage::Home, "KDE", {"systemsettings"}},
      {SettingsPage::Home, "XFCE", {"xfce4-settings-manager"}},
      {SettingsPage::Home, "MATE", {"mate-control-center"}},
      {SettingsPage::Home, "X-Cinnamon", {"cinnamon-settings"}},
      {SettingsPage::Home, "LXQt", {"lxqt-config"}},
  };
  return table;
}

bool same_name(std::string_view a, std::string_view b) {
  // Case-insensitive and whole-name: the four-iterator std::equal fails when the lengths differ,
  // so "gnome" matches "GNOME" but "GNOM" does not.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool names_desktop(std::string_view current_desktop, std::string_view desktop) {
  // Example: "ubuntu:GNOME" is tried as "ubuntu", then "GNOME", which matches; an empty value
  // matches nothing, and an empty piece between colons never equals a table name.
  while (!current_desktop.empty()) {
    auto end = current_desktop.find(':');
    if (same_name(current_desktop.substr(0, end), desktop)) return true;
    if (end == std::string_view::npos) break;
    current_desktop.remove_prefix(end + 1);
  }
  return false;
}

bool spawn(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // g_spawn_async takes a null-terminated array of non-const strings; the pointers stay valid only
  // while argv lives.
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  GError* error = nullptr;
  // Without DO_NOT_REAP_CHILD, GLib reaps the program itself, so nothing waits for it.
  bool started = g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                               nullptr, &error);
  g_clear_error(&error);
  return started;
}

}  // namespace

std::vector<std::vector<std::string>> settings_commands(SettingsPage page,
                                                        std::string_view current_desktop) {
  std::vector<std::vector<std::string>> own, others;
  for (const auto& command : command_table()) {
    if (command.page != page) continue;
    // A row with an empty desktop never counts as own, so for Microphone pavucontrol is always
    // tried last.
    bool is_own = *command.desktop && names_desktop(current_desktop, command.desktop);
    (is_own ? own : others).push_back(command.argv);
  }
  own.insert(own.end(), others.begin(), others.end());
  return own;
}

std::optional<std::int64_t> DesktopSettingsOpener::open(SettingsPage page) {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  // An unset XDG_CURRENT_DESKTOP counts as empty, so every row goes to others and is tried in
  // table order.
  for (const auto& argv : settings_commands(page, desktop ? desktop : "")) {
    // The first program that starts ends the search; its exit status is never looked at.
    if (spawn(argv)) return std::nullopt;
  }
  return kNoSettingsProgram;
}

}  // namespace murvel::permissions
