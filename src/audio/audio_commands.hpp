#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "mic_capture.hpp"
#include "recording_spool.hpp"
#include "shell/app_handle.hpp"
#include "shell/result.hpp"
#include "system_capture.hpp"

namespace murvel::audio {

// The audio commands over the process's two captures (SYSTEM_CAPTURE and MIC_CAPTURE),
// created on first use with this platform's backends. Each keeps the application handle
// of its own latest start for its events. Called on the command thread.

shell::Result<void> start_all_audio_capture(const shell::AppPtr& app);
shell::Result<void> start_audio_capture(const shell::AppPtr& app, const std::string& bundle_id);
void stop_audio_capture();
bool is_capturing_audio();
std::vector<AudioApp> list_audio_apps();
std::optional<std::string> get_default_output_device();

std::vector<MicDevice> list_mic_devices();
shell::Result<MicCaptureResult> start_mic_capture(const shell::AppPtr& app);
shell::Result<MicCaptureResult> start_mic_capture_device(const shell::AppPtr& app,
                                                         const std::string& device_id);
void stop_mic_capture();
bool is_mic_capturing();

// The recording spools over both captures' chunks (see recording_spool.hpp); `folder` is
// the local recordings folder.
RecordingSpools& recording_spools();

// Stops both captures and joins their threads; for the end of the process.
void stop_audio_captures();

// Keys in the order the page expects.
nlohmann::ordered_json to_json(const AudioApp& app);
nlohmann::ordered_json to_json(const MicDevice& device);
nlohmann::ordered_json to_json(const MicCaptureResult& result);
nlohmann::ordered_json to_json(const InterruptedRecording& recording);
nlohmann::ordered_json to_json(const FinishedRecording& recording);

}  // namespace murvel::audio
