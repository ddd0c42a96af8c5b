#pragma once

#include <optional>
#include <string>

#include "permissions/mod/permission_platform.hpp"

namespace murvel::permissions {

// Where Windows starts programs at login for the current user, and where it keeps the
// switch the user flips in the Startup apps settings page (both under HKEY_CURRENT_USER).
inline constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kStartupApprovedKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// Launch at login through a value of the Run key named after the app, holding the quoted
// path of the executable and no arguments.
class RunKeyStartAtLogin final : public StartAtLogin {
 public:
  RunKeyStartAtLogin(std::wstring value_name, std::optional<std::wstring> executable,
                     std::wstring run_key = kRunKey,
                     std::wstring approved_key = kStartupApprovedKey);

  // The value exists and the user has not switched it off in the settings.
  shell::Result<bool> is_enabled() override;
  // Writes the value, and switches a switched-off entry back on.
  shell::Result<void> enable() override;
  // Deletes the value; a missing one is already disabled.
  shell::Result<void> disable() override;

 private:
  std::wstring value_name_;
  std::optional<std::wstring> executable_;
  std::wstring run_key_;
  std::wstring approved_key_;
};

}  // namespace murvel::permissions
