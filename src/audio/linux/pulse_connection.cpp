/*
 * Opens one PulseAudio connection per process, reuses it, and gives it blocking queries on top of
 * the library's asynchronous calls. open() starts the threaded event loop and then, under the
 * loop's lock, waits for the context to become ready or fail. shared() hands out that connection
 * until it is broken or no longer ready, then opens a new one. Each query takes the loop's lock
 * and sends a request. Its callback fills an answer on the caller's stack and signals the loop,
 * and finish() waits through wait() for the operation to end. wait() sleeps on the loop and wakes
 * at least every kTick. A missed deadline marks the connection broken, so the next shared()
 * replaces it.
 */
#include "pulse_connection.hpp"

#include <mutex>

namespace murvel::audio::pulse {
namespace {

// How often a wait looks at its deadline and stop request while the server is silent.
constexpr pa_usec_t kTick = 50 * PA_USEC_PER_MSEC;

// What a query collects, handed to the server's callbacks.
template <typename Entry>
struct Query {
  // The loop to signal once the list's final call arrives, which wakes finish().
  pa_threaded_mainloop* loop;
  std::vector<Entry> entries;
  // Set when the server ends the list with an error (eol below zero); the collected entries then
  // count for nothing.
  bool failed = false;
};

// The text when it is non-null and non-empty, else the fallback, else an empty string: text_or("",
// "mic") gives "mic", and text_or(nullptr, nullptr) gives "".
std::string text_or(const char* text, const char* fallback) {
  return text && *text ? text : (fallback ? fallback : "");
}

// Timer callback of wait(): it runs on the loop thread and signals, so the waiting thread rechecks
// its deadline and stop request even while the server sends nothing.
void wake_loop(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* loop) {
  pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

// With kAnswerWithin at 4 s this reads "the sound server did not answer within 4 seconds".
std::string no_answer() {
  return "the sound server did not answer within " +
         std::to_string(std::chrono::seconds(kAnswerWithin).count()) + " seconds";
}

}  // namespace

// The static mutex lets concurrent first calls open only one connection. A replaced connection
// stays alive for its holders, such as running record streams, until they drop it. When opening
// fails, current keeps the old connection and the next call tries again; `stop` only cuts an open
// short.
shell::Result<std::shared_ptr<Connection>> Connection::shared(std::stop_token stop) {
  static std::mutex mutex;
  static std::shared_ptr<Connection> current;
  std::lock_guard lock(mutex);
  if (current && current->usable()) return current;
  auto opened = open(stop);
  if (!opened) return opened;
  current = *opened;
  return current;
}

shell::Result<std::shared_ptr<Connection>> Connection::open(std::stop_token stop) {
  // Fixed before any step, so the whole of opening is bounded by kAnswerWithin.
  const auto deadline = Clock::now() + kAnswerWithin;
  // Made first, so any early return below destroys it and its destructor frees whatever was
  // already built.
  std::shared_ptr<Connection> connection(new Connection());
  connection->loop_ = pa_threaded_mainloop_new();
  if (!connection->loop_) return shell::make_error("Failed to create the PulseAudio event loop");
  connection->context_ = pa_context_new(pa_threaded_mainloop_get_api(connection->loop_), "Murvel");
  if (!connection->context_) return shell::make_error("Failed to create the PulseAudio context");
  // Every state change signals the loop, which wakes the wait() below.
  pa_context_set_state_callback(
      connection->context_,
      [](pa_context*, void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
      },
      connection->loop_);
  // With NOAUTOSPAWN no server is started when none runs; this call fails, or the context later
  // fails, instead.
  if (pa_context_connect(connection->context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return shell::make_error("Failed to connect to PulseAudio: " + connection->last_error());
  }
  if (pa_threaded_mainloop_start(connection->loop_) < 0) {
    return shell::make_error("Failed to start the PulseAudio event loop");
  }
  // Declared after `connection`, so on an error return the lock is released before the
  // connection's destructor takes it again.
  LoopLock lock(connection->loop_);
  auto* context = connection->context_;
  // Settled means ready, failed or terminated; the connecting states keep the wait going.
  auto settled = [context] {
    auto state = pa_context_get_state(context);
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
  };
  if (!connection->wait(settled, deadline, stop))
    return shell::make_error("Failed to connect to PulseAudio: " + no_answer());
  // Settled but not ready: the context failed, and its errno says why.
  if (pa_context_get_state(context) != PA_CONTEXT_READY)
    return shell::make_error("Failed to connect to PulseAudio: " + connection->last_error());
  return connection;
}

Connection::~Connection() {
  if (context_) {
    LoopLock lock(loop_);
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  if (loop_) {
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
  }
}

// broken_ catches a server that missed a deadline while the context may still report ready.
bool Connection::usable() const {
  LoopLock lock(loop_);
  return !broken_ && pa_context_get_state(context_) == PA_CONTEXT_READY;
}

std::string Connection::last_error() const {
  return pa_strerror(pa_context_errno(context_));
}

// pa_threaded_mainloop_wait releases the loop's lock while asleep and retakes it on waking, so
// callbacks run meanwhile. Each wake re-evaluates `ready`. The single timer, rearmed every round,
// guarantees a wake every kTick, so a 4 s deadline is checked about every 50 ms while the server
// is silent.
bool Connection::wait(const std::function<bool()>& ready, Clock::time_point deadline,
                      std::stop_token stop) {
  auto* api = pa_threaded_mainloop_get_api(loop_);
  pa_time_event* tick = nullptr;
  bool answered = true;
  while (!ready()) {
    if (stop.stop_requested() || Clock::now() >= deadline) {
      answered = false;
      break;
    }
    struct timeval at;
    pa_timeval_add(pa_gettimeofday(&at), kTick);
    if (tick)
      api->time_restart(tick, &at);
    else
      tick = api->time_new(api, &at, &wake_loop, loop_);
    pa_threaded_mainloop_wait(loop_);
  }
  // Freed on both exits, so the timer no longer fires once the wait is over.
  if (tick) api->time_free(tick);
  if (!answered) broken_ = true;
  return answered;
}

// A null operation means the request was never sent.
bool Connection::finish(pa_operation* operation) {
  if (!operation) return false;
  bool ended =
      wait([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; },
           Clock::now() + kAnswerWithin);
  // The callback writes into an answer on the caller's stack, so the operation must not outlive
  // this call.
  if (!ended) pa_operation_cancel(operation);
  // A cancelled operation is not DONE, so an abandoned wait returns false.
  bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
  pa_operation_unref(operation);
  return done;
}

shell::Result<ServerDefaults> Connection::defaults() {
  struct Answer {
    pa_threaded_mainloop* loop;
    ServerDefaults defaults;
  } answer{loop_, {}};
  LoopLock lock(loop_);
  auto* operation = pa_context_get_server_info(
      context_,
      [](pa_context*, const pa_server_info* info, void* data) {
        auto* answer = static_cast<Answer*>(data);
        // Without info the defaults stay empty, and a missing name becomes an empty string that
        // matches no sink or source.
        if (info)
          answer->defaults = {text_or(info->default_sink_name, nullptr),
                              text_or(info->default_source_name, nullptr)};
        pa_threaded_mainloop_signal(answer->loop, 0);
      },
      &answer);
  // broken_ set means the wait ran out; otherwise the server answered with an error.
  if (!finish(operation)) return shell::make_error(broken_ ? no_answer() : last_error());
  return answer.defaults;
}

shell::Result<std::vector<SinkEntry>> Connection::sinks() {
  Query<SinkEntry> query{loop_, {}};
  LoopLock lock(loop_);
  auto* operation = pa_context_get_sink_info_list(
      context_,
      [](pa_context*, const pa_sink_info* info, int eol, void* data) {
        auto* query = static_cast<Query<SinkEntry>*>(data);
        if (eol < 0) query->failed = true;
        if (info) {
          // A sink without a description is shown by its name; one without a monitor gets an empty
          // monitor_source.
          query->entries.push_back({info->name, text_or(info->description, info->name),
                                    text_or(info->monitor_source_name, nullptr)});
        }
        // The callback runs once per entry with eol 0, then once with info null and eol 1 (or
        // negative); only that final call signals.
        if (eol) pa_threaded_mainloop_signal(query->loop, 0);
      },
      &query);
  if (!finish(operation) || query.failed)
    return shell::make_error(broken_ ? no_answer() : last_error());
  return std::move(query.entries);
}

shell::Result<std::vector<SourceEntry>> Connection::sources() {
  Query<SourceEntry> query{loop_, {}};
  LoopLock lock(loop_);
  auto* operation = pa_context_get_source_info_list(
      context_,
      [](pa_context*, const pa_source_info* info, int eol, void* data) {
        auto* query = static_cast<Query<SourceEntry>*>(data);
        if (eol < 0) query->failed = true;
        if (info) {
          // monitor_of_sink holds a valid index only for monitor sources.
          query->entries.push_back({info->name, text_or(info->description, info->name),
                                    info->sample_spec, info->monitor_of_sink != PA_INVALID_INDEX});
        }
        if (eol) pa_threaded_mainloop_signal(query->loop, 0);
      },
      &query);
  if (!finish(operation) || query.failed)
    return shell::make_error(broken_ ? no_answer() : last_error());
  return std::move(query.entries);
}

}  // namespace murvel::audio::pulse
