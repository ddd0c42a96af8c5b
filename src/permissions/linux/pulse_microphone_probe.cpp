/*
 * Checks microphone access through a PulseAudio client on its own private main loop. It connects
 * without autospawning, asks for the default source's name, checks that the source exists and is
 * not a monitor, then opens a corked record stream on it: a ready stream is granted, an access
 * error is denied. Every wait shares one deadline set at the start, so all waits together are
 * bounded by kAnswerWithin. The holders are declared loop, context, operations, stream and
 * released in reverse, so the stream and context go before the loop they run on.
 */
#include "pulse_microphone_probe.hpp"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace murvel::permissions {
namespace {

using Clock = std::chrono::steady_clock;

// A server that accepted the connection but stopped answering must not hold a command.
constexpr auto kAnswerWithin = std::chrono::seconds(5);

struct MainloopFree {
  void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};
struct ContextRelease {
  void operator()(pa_context* context) const {
    pa_context_disconnect(context);
    pa_context_unref(context);
  }
};
struct StreamRelease {
  void operator()(pa_stream* stream) const {
    // Only a stream still connected or connecting is disconnected; a failed or terminated one is
    // only unreferenced.
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) pa_stream_disconnect(stream);
    pa_stream_unref(stream);
  }
};
struct OperationRelease {
  void operator()(pa_operation* operation) const { pa_operation_unref(operation); }
};

using Mainloop = std::unique_ptr<pa_mainloop, MainloopFree>;
using Context = std::unique_ptr<pa_context, ContextRelease>;
using Stream = std::unique_ptr<pa_stream, StreamRelease>;
using Operation = std::unique_ptr<pa_operation, OperationRelease>;

// Runs the private main loop until `done` holds; false when the deadline passed or the
// loop broke down first.
bool run_until(pa_mainloop* loop, Clock::time_point deadline, const std::function<bool()>& done) {
  while (!done()) {
    // The time left goes to prepare as its poll timeout in microseconds, so a silent server wakes
    // the loop at the deadline instead of blocking it.
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0) return false;
    if (pa_mainloop_poll(loop) < 0) return false;
    if (pa_mainloop_dispatch(loop) < 0) return false;
  }
  return true;
}

bool finished(pa_operation* operation) {
  // Done and cancelled both count as finished; a cancelled query leaves its result unset, which
  // the checks after the wait then report.
  return pa_operation_get_state(operation) != PA_OPERATION_RUNNING;
}

shell::Error no_input_device(const std::string& why) {
  return shell::make_error("No input device available: " + why);
}

std::string server_error(pa_context* context) {
  return pa_strerror(pa_context_errno(context));
}

// The page turns this into words for the user; the server's own text stays for the log.
shell::Error no_server(pa_context* context) {
  return no_input_device("no sound server is running (" + server_error(context) + ")");
}

struct DefaultSource {
  std::optional<std::string> name;
};

struct SourceFacts {
  bool found = false;
  bool is_monitor = false;
};

}  // namespace

shell::Result<PermissionState> PulseMicrophoneProbe::probe() {
  const auto deadline = Clock::now() + kAnswerWithin;
  Mainloop loop(pa_mainloop_new());
  if (!loop) return no_input_device("the sound client could not start");
  Context context(pa_context_new(pa_mainloop_get_api(loop.get()), client_name_.c_str()));
  if (!context) return no_input_device("the sound client could not start");

  // Never start a sound server just to look at it.
  if (pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return no_server(context.get());
  }
  auto settled = [&] {
    auto state = pa_context_get_state(context.get());
    // Ready, failed or terminated ends the wait; any other state is still connecting.
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
  };
  if (!run_until(loop.get(), deadline, settled))
    return no_input_device("the sound server did not answer");
  // The connection settled without becoming ready, so the server refused it or went away; that is
  // reported like having no server.
  if (pa_context_get_state(context.get()) != PA_CONTEXT_READY) return no_server(context.get());

  DefaultSource source;
  Operation server_info(pa_context_get_server_info(
      context.get(),
      [](pa_context*, const pa_server_info* info, void* data) {
        // A missing or empty default name leaves `name` unset, which then becomes "has no default
        // source".
        if (info && info->default_source_name && *info->default_source_name) {
          static_cast<DefaultSource*>(data)->name = info->default_source_name;
        }
      },
      &source));
  if (!server_info ||
      !run_until(loop.get(), deadline, [&] { return finished(server_info.get()); })) {
    return no_input_device("the sound server did not answer");
  }
  if (!source.name) return no_input_device("the sound server has no default source");

  SourceFacts facts;
  Operation source_info(pa_context_get_source_info_by_name(
      context.get(), source.name->c_str(),
      [](pa_context*, const pa_source_info* info, int end, void* data) {
        // The lookup calls back once more with `end` set and no info; that call must not count as
        // finding the source.
        if (end || !info) return;
        auto* facts = static_cast<SourceFacts*>(data);
        facts->found = true;
        facts->is_monitor = info->monitor_of_sink != PA_INVALID_INDEX;
      },
      &facts));
  if (!source_info ||
      !run_until(loop.get(), deadline, [&] { return finished(source_info.get()); })) {
    return no_input_device("the sound server did not answer");
  }
  if (!facts.found)
    return no_input_device("the default source " + *source.name + " does not exist");
  // What an output plays back is no microphone.
  if (facts.is_monitor)
    return no_input_device("the default source " + *source.name + " only monitors an output");

  const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, 16000, 1};
  Stream stream(pa_stream_new(context.get(), "Microphone check", &spec, nullptr));
  if (!stream) return shell::make_error(server_error(context.get()));
  if (pa_stream_connect_record(stream.get(), source.name->c_str(), nullptr,
                               PA_STREAM_START_CORKED) < 0) {
    return shell::make_error(server_error(context.get()));
  }
  auto opened = [&] {
    auto state = pa_stream_get_state(stream.get());
    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
  };
  if (!run_until(loop.get(), deadline, opened)) {
    // A stream that neither opened nor failed before the deadline is an error, not a denial.
    return shell::make_error("The sound server did not open " + *source.name + " in time");
  }
  if (pa_stream_get_state(stream.get()) == PA_STREAM_READY) return PermissionState::Granted;
  // A failed stream counts as denied only when the server reported an access error; any other
  // failure returns the server's error text.
  if (pa_context_errno(context.get()) == PA_ERR_ACCESS) return PermissionState::Denied;
  return shell::make_error(server_error(context.get()));
}

}  // namespace murvel::permissions
