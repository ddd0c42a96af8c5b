#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "permission_type.hpp"
#include "shell/result.hpp"

namespace murvel::permissions {

// What the permission commands need of the operating system. Each command builds its own
// set (make_permission_platform) and uses it on one thread only, so overlapping commands
// share nothing; none of these objects needs to be thread-safe.

// The start of a probe failure that means no microphone can be tried at all.
inline constexpr std::string_view kNoInputDevice = "No input device available: ";

// Opens the default microphone without recording from it.
class MicrophoneProbe {
 public:
  virtual ~MicrophoneProbe() = default;
  // Granted or denied; the failure text says why the device could not be tried (a text
  // beginning "No input device available: " when there is none).
  virtual shell::Result<PermissionState> probe() = 0;
};

// Records that this program used the microphone where the system lists such programs.
class ConsentStore {
 public:
  virtual ~ConsentStore() = default;
  // Writes the time of use, and the verdict for a granted, denied or restricted state;
  // none or notdetermined leaves an earlier verdict in place. Failures are silent.
  virtual void record(std::optional<PermissionState> state) = 0;
};

// The settings pages the commands open.
enum class SettingsPage { Microphone, ScreenCapture, Privacy, StartupApps, Home };

class SettingsOpener {
 public:
  virtual ~SettingsOpener() = default;
  // None once the page is open, else the failure code the error text reports (what
  // ShellExecuteW returned on Windows).
  virtual std::optional<std::int64_t> open(SettingsPage page) = 0;
};

class ScreenProbe {
 public:
  virtual ~ScreenProbe() = default;
  // Whether an image of the first display can be captured; the image is discarded.
  virtual bool can_capture() = 0;
};

// The shell's launch-at-login facility; failure texts come from the system.
class StartAtLogin {
 public:
  virtual ~StartAtLogin() = default;
  virtual shell::Result<bool> is_enabled() = 0;
  virtual shell::Result<void> enable() = 0;
  virtual shell::Result<void> disable() = 0;
};

struct PermissionPlatform {
  std::unique_ptr<MicrophoneProbe> microphone;
  std::unique_ptr<ConsentStore> consent;
  std::unique_ptr<SettingsOpener> settings;
  std::unique_ptr<ScreenProbe> screen;
  std::unique_ptr<StartAtLogin> start_at_login;
  // Writes one diagnostic line (no line end) to standard error.
  std::function<void(const std::string&)> diagnostic;
};

// Names the app registers itself under (start at login).
struct AppIdentity {
  std::string product_name;
  std::string identifier;
};

// The running system's implementations. Implemented per platform.
PermissionPlatform make_permission_platform(const AppIdentity& app);

}  // namespace murvel::permissions
