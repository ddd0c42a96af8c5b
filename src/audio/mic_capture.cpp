/*
 * Runs the microphone capture: it lists input devices for a picker, turns a requested device id
 * into a device or the default, and drives one input stream. Each buffer from that stream goes
 * through a MicChunkProcessor and then to the emitter, all on the stream's thread. start stops any
 * running capture, enumerates once, resolves the id, checks the device's default config, and
 * builds and plays the stream. Only after that does it store the stream under the mutex. stream_
 * is the shared state, and is_capturing, stop and the destructor read or reset it under that same
 * lock.
 */
#include "mic_capture.hpp"

#include <chrono>

#include "audio_log.hpp"
#include "device_ids.hpp"
#include "mic_chunk.hpp"

namespace murvel::audio {
namespace {

using Clock = std::chrono::steady_clock;

// Both helpers put kMicTag in front of the text. log carries misses, fallbacks and stream errors,
// and log_out carries routine progress.
void log(const std::string& text) {
  log_line(std::string(kMicTag) + text);
}
void log_out(const std::string& text) {
  log_out_line(std::string(kMicTag) + text);
}

// A failed enumeration becomes an empty list, so list_devices answers with no devices rather than
// an error.
std::vector<InputDevicePtr> enumerate(InputBackend& backend) {
  auto devices = backend.input_devices();
  if (!devices) return {};
  return std::move(*devices);
}

}  // namespace

// Resets the stream under the lock so a concurrent is_capturing never sees it half destroyed. The
// stream's destructor ends its callbacks before emitter_, which they use, goes away.
MicCapture::~MicCapture() {
  std::lock_guard lock(mutex_);
  stream_.reset();
}

bool MicCapture::is_capturing() const {
  std::lock_guard lock(mutex_);
  return stream_ != nullptr;
}

std::vector<MicDevice> MicCapture::list_devices() {
  std::string default_name;
  // The default is matched by name, so every listed device sharing the default's name is marked
  // default.
  if (auto device = backend_.default_input_device()) default_name = device->name().value_or("");
  std::vector<MicDevice> list;
  for (const auto& device : enumerate(backend_)) {
    auto name = device->name();
    // A device whose name cannot be read is skipped, because both its id and its label come from
    // the name.
    if (!name) continue;
    if (is_virtual_device(*name)) {
      log_out("Filtering virtual device from list: " + *name);
      continue;
    }
    list.push_back({mic_id(*name), *name, *name == default_name});
  }
  return list;
}

// parse_mic_id yields either a by-name or a legacy by-index request. A name must equal a device's
// name exactly, and the first match in enumeration order wins. An index counts into the unfiltered
// list that start got, virtual devices included: index 2 with three devices picks the third. Every
// miss returns null, with the reason logged.
InputDevicePtr MicCapture::resolve(const std::string& id,
                                   const std::vector<InputDevicePtr>& devices,
                                   const std::vector<std::string>& names) {
  auto request = parse_mic_id(id);
  if (auto* by_name = std::get_if<MicByName>(&request)) {
    for (const auto& device : devices) {
      if (device->name() == by_name->name) {
        log_out("Found device by name: '" + by_name->name + "'");
        return device;
      }
    }
    log("Device '" + by_name->name + "' not found! Available: " + quoted_list(names) +
        ". Falling back to default.");
    return nullptr;
  }
  if (auto* by_index = std::get_if<MicByIndex>(&request)) {
    // An index that is absent, or not below the device count, counts as not found.
    if (by_index->index && *by_index->index < devices.size()) {
      const auto& device = devices[*by_index->index];
      log_out("Found device by legacy index: '" + device->name().value_or("") + "'");
      return device;
    }
    log("Legacy device ID '" + id + "' not found. Falling back to default.");
    return nullptr;
  }
  log("Unknown device ID format: '" + id + "'. Falling back to default.");
  return nullptr;
}

shell::Result<MicCaptureResult> MicCapture::start(const shell::AppPtr& app,
                                                  const std::optional<std::string>& device_id) {
  // The app is set before any stream exists, so the first emitted chunk already has its target.
  emitter_.set_app(app);
  auto started = Clock::now();
  // Stopping first keeps at most one stream open; the new stream is stored only once it plays.
  if (is_capturing()) stop();

  // A sound server that cannot list its inputs cannot open the default one either: asking
  // it again would only wait out a second deadline.
  auto listed = backend_.input_devices();
  if (!listed) return shell::make_error("No microphone device available: " + listed.error());
  auto devices = std::move(*listed);
  std::vector<std::string> names;
  for (const auto& device : devices) {
    if (auto name = device->name()) names.push_back(*name);
  }
  log_out("Available input devices: " + quoted_list(names));

  InputDevicePtr device;
  if (!device_id)
    log_out("No device ID specified, using default input device");
  else
    device = resolve(*device_id, devices, names);
  // True only when an id was given and resolve found nothing; using the default because no id was
  // given is not a fallback.
  bool used_fallback = device_id && !device;
  if (!device) device = backend_.default_input_device();
  if (!device) return shell::make_error("No microphone device available");

  auto name = device->name().value_or("unknown");
  if (used_fallback)
    log("Using fallback device: '" + name + "' (requested: Some(" + in_quotes(*device_id) + "))");

  auto config = device->default_config();
  if (!config)
    return shell::make_error("Failed to get mic config for '" + name + "': " + config.error());
  if (config->format == SampleFormat::Unsupported) {
    return shell::make_error("Unsupported microphone sample format");
  }
  // MicChunkProcessor needs both values above zero, so a device reporting zero is refused before
  // the processor is built.
  if (config->channels == 0 || config->sample_rate == 0) {
    return shell::make_error("Failed to get mic config for '" + name +
                             "': the device reports no format");
  }

  // The processor is captured by shared pointer, so its resampler state lives as long as the
  // callback and carries over between buffers.
  auto processor = std::make_shared<MicChunkProcessor>(*config);
  // A raw pointer is enough because emitter_ is declared before stream_ and outlives it, and no
  // callback runs after the stream is destroyed.
  const AudioEmitter* emitter = &emitter_;
  auto on_data = [processor, emitter](std::span<const std::uint8_t> interleaved) {
    auto samples = processor->process(interleaved);
    // Buffers too short to produce a resampled sample emit nothing.
    if (!samples.empty()) emitter->emit(samples);
  };
  // The error callback only notifies. stream_ stays set, so is_capturing remains true until stop
  // is called.
  auto on_error = [emitter](const std::string& error) {
    log("stream error: " + error);
    emitter->notify(kMicErrorEvent, {{"message", error}});
  };
  auto stream = device->build_stream(*config, on_data, on_error);
  if (!stream) return shell::make_error("Failed to build stream: " + stream.error());
  // If play fails, the built stream is destroyed on return and stream_ stays null.
  if (auto played = (*stream)->play(); !played) {
    return shell::make_error("Failed to start mic stream: " + played.error());
  }

  {
    std::lock_guard lock(mutex_);
    stream_ = std::move(*stream);
  }
  // The time covers the whole start, including any stop and the enumeration.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  log_out("Mic capture started on '" + name + "' in " + std::to_string(ms) + " ms" +
          (used_fallback ? " (FALLBACK)" : ""));
  return MicCaptureResult{name, used_fallback};
}

void MicCapture::stop() {
  std::lock_guard lock(mutex_);
  // Destroying the stream waits for its thread, which never takes this lock.
  stream_.reset();
  // Logged on every call, whether or not a stream was running.
  log_out_line(std::string(kPlatformTag) + "Microphone capture stopped");
}

}  // namespace murvel::audio
