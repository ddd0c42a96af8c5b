#pragma once

#include <chrono>
#include <cstdint>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio_emitter.hpp"
#include "capture.hpp"
#include "shell/app_handle.hpp"
#include "shell/result.hpp"

namespace murvel::audio {

struct SystemCaptureTiming {
  // How long a start waits for its thread's report.
  std::chrono::milliseconds init_timeout{5000};
  // Longest wait for audio before the loop looks at the stop flag and the silence again.
  std::chrono::milliseconds wait{100};
  // How late audio may arrive after it played (see SilenceFill).
  std::chrono::milliseconds late_allowance{200};
  std::chrono::milliseconds stats_interval{2000};
};

// The system-audio capture: at most one loopback at a time, on a thread of its own that
// converts and emits each packet as "system-audio-data". A start waits for the thread's
// report; one that fails or runs out of time stops and joins the thread before it answers,
// so no capture ever runs unrecorded and two never feed one stream. Silence is filled
// with zeros and never ends the capture; only a stop or a lost endpoint does.
// The commands run one at a time on the command thread; is_capturing may be asked anywhere.
class SystemCapture {
 public:
  explicit SystemCapture(LoopbackBackend& backend, SystemCaptureTiming timing = {});
  ~SystemCapture();
  SystemCapture(const SystemCapture&) = delete;
  SystemCapture& operator=(const SystemCapture&) = delete;

  // The default output.
  shell::Result<void> start_all(const shell::AppPtr& app);
  // The output named by a "windows_output_{index}" id.
  shell::Result<void> start(const shell::AppPtr& app, const std::string& bundle_id);
  // Stops and joins a running capture; always forgets the application handle.
  void stop();
  // True from a successful start until stop, also when the loop ended on its own.
  bool is_capturing() const;
  // Where a recording's spool is attached to this capture's chunks.
  AudioEmitter& emitter() { return emitter_; }

 private:
  shell::Result<std::uint32_t> launch(OutputChoice output, bool announce);
  void run(std::stop_token stop, OutputChoice output, bool announce,
           std::promise<shell::Result<std::uint32_t>> report);
  void capture(LoopbackStream& stream, const std::stop_token& stop);

  LoopbackBackend& backend_;
  const SystemCaptureTiming timing_;
  AudioEmitter emitter_{kSystemAudioEvent};
  mutable std::mutex mutex_;
  std::optional<std::jthread> thread_;
};

// An output endpoint as list_audio_apps answers it.
struct AudioApp {
  std::string bundle_id;
  std::string name;
  std::uint32_t process_id = 0;
};

// The active outputs; an enumeration failure is logged and gives an empty list.
std::vector<AudioApp> list_output_apps(LoopbackBackend& backend);

}  // namespace murvel::audio
