#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "shell/app_handle.hpp"
#include "spool_writer.hpp"

namespace murvel::audio {

inline constexpr const char* kSystemAudioEvent = "system-audio-data";
inline constexpr const char* kMicAudioEvent = "mic-audio-data";

// Where one capture's chunks go: the application handle its latest start command kept.
// Each capture has one of its own, so stopping one capture never silences the other.
// Thread-safe: a capture thread emits while commands set and clear the handle. The handle
// is copied out under the lock and the event queued after it is released; the shell's
// emit only queues for the UI thread, so no capture thread ever waits on a page.
class AudioEmitter {
 public:
  explicit AudioEmitter(std::string event) : event_(std::move(event)) {}

  void set_app(shell::AppPtr app);
  void clear();
  bool has_app() const;

  // While a recording runs, every chunk is also appended to its spool, kept or not.
  void set_spool(std::shared_ptr<SpoolWriter> spool);

  // Converts one chunk to 16-bit PCM, appends it to the spool, encodes it and queues it for
  // every window. False when no handle is kept: the chunk is not emitted. A failed emit is
  // ignored.
  bool emit(std::span<const float> samples) const;
  // Queues another event of this capture, such as an error notice, when a handle is kept.
  void notify(const std::string& event, const nlohmann::json& payload) const;

 private:
  shell::AppPtr app() const;

  const std::string event_;
  mutable std::mutex mutex_;
  shell::AppPtr app_;
  std::shared_ptr<SpoolWriter> spool_;
};

}  // namespace murvel::audio
