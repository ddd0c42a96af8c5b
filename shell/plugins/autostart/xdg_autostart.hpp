#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "../../app_folders.hpp"
#include "../../result.hpp"

namespace shell {

// Launch at login on Linux desktops: an XDG autostart entry that starts this executable
// with no arguments. The methods only touch the one file, so they may be called from any
// thread.
class XdgAutostart {
 public:
  XdgAutostart(std::filesystem::path entry, std::string app_name, std::filesystem::path executable);

  // The entry exists and the user has not switched it off (Hidden=true, or GNOME's
  // X-GNOME-Autostart-enabled=false).
  Result<bool> is_enabled() const;
  // Writes the entry whole, replacing one the user switched off.
  Result<void> enable() const;
  // Removes the entry; a missing one is already disabled.
  Result<void> disable() const;

  const std::filesystem::path& entry() const { return entry_; }

 private:
  std::filesystem::path entry_;
  std::string app_name_;
  std::filesystem::path executable_;
};

// The running executable's entry: $XDG_CONFIG_HOME/autostart/<identifier>.desktop.
Result<XdgAutostart> xdg_autostart_for(const std::string& identifier, const std::string& app_name,
                                       const GetEnv& env = process_env);

// A path as one argument of a desktop entry's Exec key: quoted and escaped where the
// format asks for it; none for a path with a line break, which no entry can hold.
std::optional<std::string> desktop_exec_argument(std::string_view path);

}  // namespace shell
