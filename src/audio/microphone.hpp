#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sample_format.hpp"
#include "shell/result.hpp"

namespace murvel::audio {

// What the microphone capture needs of the platform: the input devices, their own format,
// and a stream that hands over each buffer as the device delivers it.

// A device's own shared-mode format; the capture converts and resamples it itself.
struct InputConfig {
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  SampleFormat format = SampleFormat::Unsupported;
};

// Interleaved little-endian samples of the stream's format. Runs on the stream's thread.
using InputDataCallback = std::function<void(std::span<const std::uint8_t> interleaved)>;
// A failure of a running stream (the device went away). Runs on the stream's thread.
using InputErrorCallback = std::function<void(const std::string& error)>;

// A built input stream. Destroying it stops the capture and ends its thread; no callback
// runs after the destructor returns.
class InputStream {
 public:
  virtual ~InputStream() = default;
  virtual shell::Result<void> play() = 0;
};

// One input device. Thread-safe.
class InputDevice {
 public:
  virtual ~InputDevice() = default;

  // None when the name cannot be read.
  virtual std::optional<std::string> name() const = 0;
  virtual shell::Result<InputConfig> default_config() const = 0;
  // The stream is built for `config` (one of the supported formats) but not started.
  virtual shell::Result<std::unique_ptr<InputStream>> build_stream(
      const InputConfig& config, InputDataCallback on_data, InputErrorCallback on_error) const = 0;
};

using InputDevicePtr = std::shared_ptr<const InputDevice>;

// Thread-safe.
class InputBackend {
 public:
  virtual ~InputBackend() = default;

  // Every active input device in the platform's enumeration order, none left out; the
  // error says why they cannot be enumerated.
  virtual shell::Result<std::vector<InputDevicePtr>> input_devices() = 0;
  // Null when there is no default input device.
  virtual InputDevicePtr default_input_device() = 0;
};

// PulseAudio sources (monitors are not inputs) on Linux, WASAPI capture endpoints on Windows.
std::unique_ptr<InputBackend> make_input_backend();

}  // namespace murvel::audio
