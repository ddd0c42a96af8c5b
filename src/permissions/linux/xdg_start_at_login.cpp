/*
 * Forwards each question to the autostart entry built at construction; if building it failed,
 * every call returns that same error.
 */
#include "xdg_start_at_login.hpp"

namespace murvel::permissions {

shell::Result<bool> XdgStartAtLogin::is_enabled() {
  if (!autostart_) return shell::make_error(autostart_.error());
  return autostart_->is_enabled();
}

shell::Result<void> XdgStartAtLogin::enable() {
  if (!autostart_) return shell::make_error(autostart_.error());
  return autostart_->enable();
}

shell::Result<void> XdgStartAtLogin::disable() {
  if (!autostart_) return shell::make_error(autostart_.error());
  return autostart_->disable();
}

}  // namespace murvel::permissions
