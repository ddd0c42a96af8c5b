/*
 * Builds the Windows permission platform by filling each slot of PermissionPlatform with its
 * Win32-backed implementation. The start-at-login entry is named after the product and points at
 * the running executable, and diagnostics go to stderr.
 */
#include <cstdio>

#include "gdi_screen_probe.hpp"
#include "permissions/mod/permission_platform.hpp"
#include "platform/windows/win32_text.hpp"
#include "registry_consent_store.hpp"
#include "run_key_start_at_login.hpp"
#include "running_executable.hpp"
#include "shell/log_text.hpp"
#include "shell_execute_settings_opener.hpp"
#include "wasapi_microphone_probe.hpp"

namespace murvel::permissions {

using namespace murvel::win;

PermissionPlatform make_permission_platform(const AppIdentity& app) {
  PermissionPlatform platform;
  platform.microphone = std::make_unique<WasapiMicrophoneProbe>();
  platform.consent = std::make_unique<RegistryConsentStore>();
  platform.settings = std::make_unique<ShellExecuteSettingsOpener>();
  platform.screen = std::make_unique<GdiScreenProbe>();
  // The UTF-8 product name becomes the Run value name; when the executable path is unknown the
  // object is still made, and only its enable fails.
  platform.start_at_login = std::make_unique<RunKeyStartAtLogin>(wide_from_utf8(app.product_name),
                                                                 running_executable_path());
  // One write per line, so lines of overlapping commands never interleave.
  platform.diagnostic = [](const std::string& line) {
    // log_safe runs on every line before it is printed.
    std::fprintf(stderr, "%s\n", shell::log_safe(line).c_str());
  };
  return platform;
}

}  // namespace murvel::permissions
