#pragma once

#include <string>

#include "permissions/mod/permission_platform.hpp"

namespace murvel::permissions {

// The "ms-settings:" address of a page; the home page is "ms-settings:".
std::wstring ms_settings_uri(SettingsPage page);

// Opens the page with ShellExecuteW; a return value above 32 means it opened, anything
// else is the failure code.
class ShellExecuteSettingsOpener final : public SettingsOpener {
 public:
  std::optional<std::int64_t> open(SettingsPage page) override;
};

}  // namespace murvel::permissions
