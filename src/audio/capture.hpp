#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "shell/result.hpp"

namespace murvel::audio {

// What the system-audio capture needs of the platform: the output endpoints and a
// loopback of one of them at 16 kHz mono float. The platform does the rate and channel
// conversion (the WASAPI audio engine, the PulseAudio server).

// An output endpoint, with its index in the platform's enumeration order. An endpoint
// whose name cannot be read is left out and its index is not reused.
struct OutputEndpoint {
  std::uint64_t index = 0;
  std::string name;
};

// The default output (none) or the endpoint at an index of that enumeration.
using OutputChoice = std::optional<std::uint64_t>;

// Captured samples and the stream position of the first one, in frames since the stream
// started.
struct LoopbackPacket {
  std::uint64_t position = 0;
  std::vector<float> samples;
};

struct LoopbackRead {
  std::vector<LoopbackPacket> packets;  // every packet ready; none when the wait ran out
  std::optional<std::string> error;     // a failed read; later reads may work again
  bool ended = false;                   // the endpoint is gone: no more audio will come
};

// An open loopback. Used by its capture thread only; destroying it releases the endpoint.
class LoopbackStream {
 public:
  virtual ~LoopbackStream() = default;

  // Waits at most `wait` for audio and answers every packet that is ready.
  virtual LoopbackRead read(std::chrono::milliseconds wait) = 0;
  // True when the endpoint sends nothing at all while nothing plays, so the track's gaps
  // need zeros; false when silence arrives as samples.
  virtual bool pauses_in_silence() const = 0;
};

// Thread-safe.
class LoopbackBackend {
 public:
  virtual ~LoopbackBackend() = default;

  // Opens and starts the loopback. Runs on the capture thread; gives up with an error
  // soon after `stop` is requested.
  virtual shell::Result<std::unique_ptr<LoopbackStream>> open(OutputChoice output,
                                                              std::stop_token stop) = 0;
  // The active output endpoints; the error is the whole log text of a failed enumeration.
  virtual shell::Result<std::vector<OutputEndpoint>> outputs() = 0;
  // The default output's name; none when there is no default output or no readable name.
  virtual std::optional<std::string> default_output_name() = 0;
};

// PulseAudio on Linux (the monitor of a sink), WASAPI loopback on Windows.
std::unique_ptr<LoopbackBackend> make_loopback_backend();

}  // namespace murvel::audio
