#pragma once

#include "permissions/mod/permission_platform.hpp"
#include "shell/plugins/autostart/xdg_autostart.hpp"

namespace murvel::permissions {

// The shell's autostart entry, the same one its "autostart" plugin switches. When the
// entry's place is unknown (no HOME), every question fails with that reason.
class XdgStartAtLogin final : public StartAtLogin {
 public:
  explicit XdgStartAtLogin(shell::Result<shell::XdgAutostart> autostart)
      : autostart_(std::move(autostart)) {}

  shell::Result<bool> is_enabled() override;
  shell::Result<void> enable() override;
  shell::Result<void> disable() override;

 private:
  shell::Result<shell::XdgAutostart> autostart_;
};

}  // namespace murvel::permissions
