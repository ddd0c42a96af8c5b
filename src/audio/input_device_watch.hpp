#pragma once

#include <functional>
#include <memory>

#include "shell/app_handle.hpp"
#include "shell/result.hpp"

namespace murvel::audio {

// Sent to the pages, without payload, whenever the system reports that a microphone came,
// went, or the default one changed; the page lists the microphones again to see what.
inline constexpr const char* kInputDevicesChangedEvent = "audio-input-devices-changed";

// Notices changes of the input devices for as long as it lives, as they happen, while the
// page's own media-device event fires only for pages allowed to capture. Destroying it
// stops it; no callback runs after the destructor returns.
class InputDeviceWatch {
 public:
  virtual ~InputDeviceWatch() = default;
};

// `on_change` runs on the watch's own thread, once for each change the system reports
// (several for one device that comes with a monitor or a profile); it must not block.
// PulseAudio sources on Linux (a lost server is reconnected, and the reconnection reported
// as a change), WASAPI capture endpoints on Windows.
shell::Result<std::unique_ptr<InputDeviceWatch>> watch_input_devices(
    std::function<void()> on_change);

// The watch of the running application: each change becomes kInputDevicesChangedEvent for
// the pages.
shell::Result<std::unique_ptr<InputDeviceWatch>> announce_input_device_changes(
    const shell::AppPtr& app);

}  // namespace murvel::audio
