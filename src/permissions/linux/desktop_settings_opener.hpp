#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "permissions/mod/permission_platform.hpp"

namespace murvel::permissions {

// What ShellExecuteW answers for a page that nothing handles (SE_ERR_NOASSOC); the Linux
// opener reports it when no settings program for the page is installed.
inline constexpr std::int64_t kNoSettingsProgram = 31;

// The programs that can show a page, as argument lists: those of the desktops named in
// XDG_CURRENT_DESKTOP (a ":"-separated list) first, then the others in a fixed order.
std::vector<std::vector<std::string>> settings_commands(SettingsPage page,
                                                        std::string_view current_desktop);

// Starts the first of those programs that is installed and starts; it runs on its own.
class DesktopSettingsOpener final : public SettingsOpener {
 public:
  std::optional<std::int64_t> open(SettingsPage page) override;
};

}  // namespace murvel::permissions
