#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio_emitter.hpp"
#include "microphone.hpp"
#include "shell/app_handle.hpp"
#include "shell/result.hpp"

namespace murvel::audio {

// Sent with {"message"} when a running microphone stream fails, such as when the device
// is unplugged; the capture stays recorded until it is stopped.
inline constexpr const char* kMicErrorEvent = "mic-capture-error";

// A microphone as list_mic_devices answers it.
struct MicDevice {
  std::string id;
  std::string name;
  bool is_default = false;
};

struct MicCaptureResult {
  std::string device_name;
  bool used_fallback = false;
};

// The microphone capture: at most one input stream, whose buffers are converted,
// resampled and emitted as "mic-audio-data" on the stream's own thread. The commands run
// one at a time on the command thread; is_capturing may be asked anywhere.
class MicCapture {
 public:
  explicit MicCapture(InputBackend& backend) : backend_(backend) {}
  ~MicCapture();
  MicCapture(const MicCapture&) = delete;
  MicCapture& operator=(const MicCapture&) = delete;

  // The input devices less the virtual ones.
  std::vector<MicDevice> list_devices();
  // Opens the device an id names (see device_ids.hpp), or the default device when there
  // is no id or it names none; a running capture is stopped first.
  shell::Result<MicCaptureResult> start(const shell::AppPtr& app,
                                        const std::optional<std::string>& device_id);
  void stop();
  bool is_capturing() const;
  // Where a recording's spool is attached to this capture's chunks.
  AudioEmitter& emitter() { return emitter_; }

 private:
  // Which device an id names; null when the default must be used, with the reason logged.
  InputDevicePtr resolve(const std::string& id, const std::vector<InputDevicePtr>& devices,
                         const std::vector<std::string>& names);

  InputBackend& backend_;
  // Declared before the stream: its callbacks use it until the stream is gone.
  AudioEmitter emitter_{kMicAudioEvent};
  mutable std::mutex mutex_;
  std::unique_ptr<InputStream> stream_;
};

}  // namespace murvel::audio
