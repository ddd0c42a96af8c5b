/*
 * Holds the process's one system capture, microphone capture and recording spools in a static
 * built on the first call, and forwards each command to the matching member. The loopback and
 * input backends are created first because the captures are built on them. The spools are built
 * from both captures' emitters. Everything else is delegation, plus conversion of the capture
 * types into the JSON the page receives.
 */
#include "audio_commands.hpp"

#include <memory>

namespace murvel::audio {
namespace {

// Members are built in declaration order and destroyed in reverse, so the backends are created
// before the captures handed them and destroyed after those captures.
struct Captures {
  std::unique_ptr<LoopbackBackend> loopback = make_loopback_backend();
  std::unique_ptr<InputBackend> input = make_input_backend();
  SystemCapture system{*loopback};
  MicCapture mic{*input};
  // Last, so it is gone before the captures whose emitters it holds.
  RecordingSpools spools{mic.emitter(), system.emitter()};
};

Captures& captures() {
  // A function-local static is initialized once, thread-safely, on the first command, and
  // destroyed at process exit.
  static Captures instance;
  return instance;
}

}  // namespace

shell::Result<void> start_all_audio_capture(const shell::AppPtr& app) {
  return captures().system.start_all(app);
}

shell::Result<void> start_audio_capture(const shell::AppPtr& app, const std::string& bundle_id) {
  return captures().system.start(app, bundle_id);
}

void stop_audio_capture() {
  captures().system.stop();
}

bool is_capturing_audio() {
  return captures().system.is_capturing();
}

std::vector<AudioApp> list_audio_apps() {
  return list_output_apps(*captures().loopback);
}

std::optional<std::string> get_default_output_device() {
  return captures().loopback->default_output_name();
}

std::vector<MicDevice> list_mic_devices() {
  return captures().mic.list_devices();
}

shell::Result<MicCaptureResult> start_mic_capture(const shell::AppPtr& app) {
  return captures().mic.start(app, std::nullopt);
}

shell::Result<MicCaptureResult> start_mic_capture_device(const shell::AppPtr& app,
                                                         const std::string& device_id) {
  return captures().mic.start(app, device_id);
}

void stop_mic_capture() {
  captures().mic.stop();
}

bool is_mic_capturing() {
  return captures().mic.is_capturing();
}

RecordingSpools& recording_spools() {
  return captures().spools;
}

void stop_audio_captures() {
  auto& all = captures();
  // Each capture is stopped only while it runs, so calling this after both were already stopped
  // does nothing more.
  if (all.system.is_capturing()) all.system.stop();
  if (all.mic.is_capturing()) all.mic.stop();
}

nlohmann::ordered_json to_json(const AudioApp& app) {
  nlohmann::ordered_json out;
  out["bundleId"] = app.bundle_id;
  out["name"] = app.name;
  out["processId"] = app.process_id;
  return out;
}

nlohmann::ordered_json to_json(const MicDevice& device) {
  nlohmann::ordered_json out;
  out["id"] = device.id;
  out["name"] = device.name;
  out["isDefault"] = device.is_default;
  return out;
}

nlohmann::ordered_json to_json(const MicCaptureResult& result) {
  nlohmann::ordered_json out;
  out["deviceName"] = result.device_name;
  out["usedFallback"] = result.used_fallback;
  return out;
}

namespace {
nlohmann::ordered_json manifest_json(const SpoolManifest& manifest) {
  nlohmann::ordered_json out;
  out["sessionId"] = manifest.session_id;
  out["startedAt"] = manifest.started_at;
  // An absent user id becomes JSON null instead of the key being left out.
  out["userId"] = manifest.user_id ? nlohmann::ordered_json(*manifest.user_id)
                                   : nlohmann::ordered_json(nullptr);
  return out;
}
}  // namespace

nlohmann::ordered_json to_json(const InterruptedRecording& recording) {
  // Both recording kinds start from the shared manifest keys, so sessionId, startedAt and userId
  // come first in their ordered output.
  auto out = manifest_json(recording.manifest);
  out["durationMs"] = recording.duration_ms;
  return out;
}

nlohmann::ordered_json to_json(const FinishedRecording& recording) {
  auto out = manifest_json(recording.manifest);
  out["path"] = recording.path.string();
  out["size"] = recording.wav.bytes;
  out["channels"] = recording.wav.channels;
  out["durationMs"] = recording.duration_ms;
  return out;
}

}  // namespace murvel::audio
