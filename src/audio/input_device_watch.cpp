#include "input_device_watch.hpp"

namespace murvel::audio {

shell::Result<std::unique_ptr<InputDeviceWatch>> announce_input_device_changes(
    const shell::AppPtr& app) {
  // The application owns the watch; a weak reference keeps the two from owning each other.
  std::weak_ptr<shell::AppHandle> target = app;
  return watch_input_devices([target] {
    if (auto app = target.lock()) (void)app->emit(kInputDevicesChangedEvent, nullptr);
  });
}

}  // namespace murvel::audio
