#include <cstdio>

#include "desktop_settings_opener.hpp"
#include "permissions/mod/permission_platform.hpp"
#include "pulse_microphone_probe.hpp"
#include "shell/log_text.hpp"
#include "x11_screen_probe.hpp"
#include "xdg_start_at_login.hpp"

namespace murvel::permissions {
namespace {

// Linux keeps no per-program record of microphone use, so there is nothing to write.
class NoConsentStore final : public ConsentStore {
 public:
  void record(std::optional<PermissionState>) override {}
};

}  // namespace

PermissionPlatform make_permission_platform(const AppIdentity& app) {
  PermissionPlatform platform;
  platform.microphone = std::make_unique<PulseMicrophoneProbe>(app.product_name);
  platform.consent = std::make_unique<NoConsentStore>();
  platform.settings = std::make_unique<DesktopSettingsOpener>();
  platform.screen = std::make_unique<X11ScreenProbe>();
  platform.start_at_login =
      std::make_unique<XdgStartAtLogin>(shell::xdg_autostart_for(app.identifier, app.product_name));
  // One write per line, so lines of overlapping commands never interleave.
  platform.diagnostic = [](const std::string& line) {
    std::fprintf(stderr, "%s\n", shell::log_safe(line).c_str());
  };
  return platform;
}

}  // namespace murvel::permissions
