/*
 * Starts, runs and stops one loopback capture thread. launch spawns the thread, which opens the
 * stream through the backend and reports the output rate or an error through a promise. launch
 * waits on the future for init_timeout and keeps the thread only after a successful report,
 * joining it otherwise. The thread then loops in capture, reading packets, padding quiet stretches
 * with zeros from SilenceFill and emitting through the shared emitter. stop requests a stop, joins
 * and clears the emitter.
 */
#include "system_capture.hpp"

#include <algorithm>
#include <exception>
#include <system_error>

#include "audio_log.hpp"
#include "audio_payload.hpp"
#include "device_ids.hpp"
#include "silence_fill.hpp"

namespace murvel::audio {
namespace {

using Clock = std::chrono::steady_clock;

// Zeros go out in chunks of at most 100 ms, so a long gap is not one huge event.
constexpr std::size_t kZeroChunk = kOutputRate / 10;

void log(const std::string& text) {
  log_line(std::string(kPlatformTag) + text);
}
void log_out(const std::string& text) {
  log_out_line(std::string(kPlatformTag) + text);
}

long long ms_since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Whole seconds print as seconds: 5000 ms gives "5s", 1500 ms gives "1500ms".
std::string describe(std::chrono::milliseconds timeout) {
  if (timeout.count() % 1000 == 0) return std::to_string(timeout.count() / 1000) + "s";
  return std::to_string(timeout.count()) + "ms";
}

// Timeouts are recognised by comparing error text with this string, so launch leaves them bare
// while other failures get the kFailed prefix.
const char* kTimeout = "Audio initialization timeout";
const char* kFailed = "Audio initialization failed: ";

}  // namespace

SystemCapture::SystemCapture(LoopbackBackend& backend, SystemCaptureTiming timing)
    : backend_(backend), timing_(timing) {}

SystemCapture::~SystemCapture() {
  stop();
}

bool SystemCapture::is_capturing() const {
  std::lock_guard lock(mutex_);
  return thread_.has_value();
}

shell::Result<void> SystemCapture::start_all(const shell::AppPtr& app) {
  emitter_.set_app(app);
  auto started = Clock::now();
  log("start_capture_all called");
  if (is_capturing()) {
    log("Already capturing audio, returning early");
    return shell::make_error("Already capturing audio");
  }
  log("Spawning capture thread...");
  auto rate = launch(std::nullopt, true);
  if (!rate) {
    if (rate.error() == kTimeout)
      log("Audio initialization timeout!");
    else
      log(rate.error());
    return shell::make_error(rate.error());
  }
  log("Initialization successful, sample rate: " + std::to_string(*rate) + " Hz");
  log_out("\u2705 System audio capture started successfully (output: " + std::to_string(*rate) +
          " Hz)");
  log("System audio start total: " + std::to_string(ms_since(started)) + " ms");
  return {};
}

shell::Result<void> SystemCapture::start(const shell::AppPtr& app, const std::string& bundle_id) {
  emitter_.set_app(app);
  if (is_capturing()) return shell::make_error("Already capturing audio");
  auto started = Clock::now();
  auto index = parse_output_id(bundle_id);
  if (!index) return shell::make_error("Invalid device ID");
  auto rate = launch(*index, false);
  if (!rate) return shell::make_error(rate.error());
  log_out("Capture started successfully for device " + bundle_id +
          " (output: " + std::to_string(*rate) + " Hz)");
  log("System audio start total: " + std::to_string(ms_since(started)) + " ms");
  return {};
}

shell::Result<std::uint32_t> SystemCapture::launch(OutputChoice output, bool announce) {
  std::promise<shell::Result<std::uint32_t>> promise;
  auto report = promise.get_future();
  std::jthread thread;
  try {
    thread = std::jthread(
        [this, output, announce, promise = std::move(promise)](std::stop_token stop) mutable {
          run(std::move(stop), output, announce, std::move(promise));
        });
  } catch (const std::system_error& error) {
    return shell::make_error(std::string(kFailed) +
                             "the capture thread could not start: " + error.what());
  }

  if (announce)
    log("Waiting for initialization (" + describe(timing_.init_timeout) + " timeout)...");
  // The stop token goes to backend_.open as well as the loop; join returns only once the thread
  // has returned.
  if (report.wait_for(timing_.init_timeout) != std::future_status::ready) {
    // A thread left running here would capture unrecorded, beyond any stop command.
    thread.request_stop();
    thread.join();
    return shell::make_error(kTimeout);
  }
  // Starts as the timeout error: if the thread ended without setting a value, get throws
  // future_error and the start is reported as a timeout.
  shell::Result<std::uint32_t> rate = shell::make_error(kTimeout);
  try {
    rate = report.get();
  } catch (const std::future_error&) {
    // The thread ended without a report.
  }
  if (!rate) {
    thread.request_stop();
    thread.join();
    if (rate.error() == kTimeout) return rate;
    return shell::make_error(kFailed + rate.error());
  }
  // Stored under the lock so is_capturing, asked from any thread, sees a thread only after its
  // start succeeded.
  std::lock_guard lock(mutex_);
  thread_ = std::move(thread);
  return rate;
}

void SystemCapture::run(std::stop_token stop, OutputChoice output, bool announce,
                        std::promise<shell::Result<std::uint32_t>> report) {
  if (announce) log("Capture thread started");
  // Records that the promise holds a value, so an exception thrown later inside capture is only
  // logged; setting the promise a second time would throw.
  bool reported = false;
  try {
    auto stream = backend_.open(output, stop);
    if (!stream) {
      log("Failed to initialize capture: " + stream.error());
      reported = true;
      report.set_value(shell::make_error(stream.error()));
    } else {
      log("Capture loop initialized, sending sample rate: " + std::to_string(kOutputRate));
      reported = true;
      report.set_value(kOutputRate);
      capture(**stream, stop);
    }
  } catch (const std::exception& error) {
    log(std::string("Capture thread failed: ") + error.what());
    if (!reported) report.set_value(shell::make_error(error.what()));
  }
  if (announce) log("Capture thread exiting");
}

// Runs on the capture thread until a stop request or the stream's end; the stop flag is checked
// before each read, and each read waits up to timing_.wait.
void SystemCapture::capture(LoopbackStream& stream, const std::stop_token& stop) {
  auto began = Clock::now();
  SilenceFill fill(began, timing_.late_allowance);
  // Zeros are added only for streams that send nothing during silence; other streams pass their
  // packets through unchanged.
  const bool fill_gaps = stream.pauses_in_silence();
  std::uint64_t total = 0;
  std::uint64_t emissions = 0;
  bool dropped = false;
  auto last_stats = began;

  // Samples count toward the total even when emit fails; the failure is only remembered for the
  // next stats line.
  auto deliver = [&](std::span<const float> samples) {
    if (samples.empty()) return;
    total += samples.size();
    if (emitter_.emit(samples))
      ++emissions;
    else
      dropped = true;
  };
  auto deliver_zeros = [&](std::uint64_t count) {
    // One zero buffer, no longer than a chunk, is reused for every chunk of a fill.
    std::vector<float> zeros(std::min<std::uint64_t>(count, kZeroChunk), 0.0f);
    while (count > 0) {
      auto chunk = std::min<std::uint64_t>(count, kZeroChunk);
      deliver(std::span<const float>(zeros.data(), chunk));
      count -= chunk;
    }
  };

  for (;;) {
    if (stop.stop_requested()) {
      log("Shutdown signal received, exiting loop");
      break;
    }
    auto read = stream.read(timing_.wait);
    if (read.error) log("Failed to read audio data: " + *read.error);
    auto now = Clock::now();
    // Idle fill happens only on a read with no packets that did not end the stream; a read with
    // packets is filled per packet instead.
    if (fill_gaps && read.packets.empty() && !read.ended) deliver_zeros(fill.while_idle(now));
    for (const auto& packet : read.packets) {
      // All packets of one read share the same now, and each gets the zeros SilenceFill still owes
      // before its position.
      if (fill_gaps) deliver_zeros(fill.before_packet(packet.position, packet.samples.size(), now));
      deliver(packet.samples);
    }

    // Emit counts and the dropped flag reset every stats interval; the sample total keeps growing
    // for the final log.
    if (now - last_stats > timing_.stats_interval) {
      bool kept = emitter_.has_app();
      if (dropped) log("WARNING: APP_HANDLE is None, cannot emit audio!");
      log("System audio: " + std::to_string(emissions) + " emits, " + std::to_string(total) +
          " total samples, APP_HANDLE: " + (kept ? "true" : "false"));
      last_stats = now;
      emissions = 0;
      dropped = false;
    }
    if (read.ended) {
      log("Output device is gone, stopping capture");
      // thread_ stays set after this break, so is_capturing keeps answering true until stop joins
      // the finished thread.
      break;
    }
  }
  log("Capture loop exited, total samples captured: " + std::to_string(total));
}

void SystemCapture::stop() {
  {
    // The capture thread never takes this lock, so joining under it cannot deadlock.
    std::lock_guard lock(mutex_);
    if (thread_) {
      thread_->request_stop();
      thread_->join();
      thread_.reset();
      log_out("Capture stopped");
    }
  }
  // Cleared outside the lock and on every call, even when no capture was running.
  emitter_.clear();
}

std::vector<AudioApp> list_output_apps(LoopbackBackend& backend) {
  std::vector<AudioApp> apps;
  auto outputs = backend.outputs();
  if (!outputs)
    log(outputs.error());
  else {
    // Each output becomes an id built from its index; process_id stays 0.
    for (const auto& output : *outputs) apps.push_back({output_id(output.index), output.name, 0});
  }
  if (apps.empty()) log("No output devices found");
  return apps;
}

}  // namespace murvel::audio
