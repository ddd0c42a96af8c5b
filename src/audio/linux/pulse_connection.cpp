#include "pulse_connection.hpp"

namespace murvel::audio::pulse {
namespace {

// What a query collects, handed to the server's callbacks.
template <typename Entry>
struct Query {
  pa_threaded_mainloop* loop;
  std::vector<Entry> entries;
  bool failed = false;
};

// Waits, with the loop's lock held, until the server has answered the operation.
bool finish(pa_threaded_mainloop* loop, pa_operation* operation) {
  if (!operation) return false;
  while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(loop);
  bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
  pa_operation_unref(operation);
  return done;
}

std::string text_or(const char* text, const char* fallback) {
  return text && *text ? text : (fallback ? fallback : "");
}

}  // namespace

shell::Result<std::unique_ptr<Connection>> Connection::open(const char* client_name) {
  std::unique_ptr<Connection> connection(new Connection());
  connection->loop_ = pa_threaded_mainloop_new();
  if (!connection->loop_) return shell::make_error("Failed to create the PulseAudio event loop");
  connection->context_ =
      pa_context_new(pa_threaded_mainloop_get_api(connection->loop_), client_name);
  if (!connection->context_) return shell::make_error("Failed to create the PulseAudio context");
  pa_context_set_state_callback(
      connection->context_,
      [](pa_context*, void* loop) {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
      },
      connection->loop_);
  if (pa_context_connect(connection->context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return shell::make_error("Failed to connect to PulseAudio: " + connection->last_error());
  }
  if (pa_threaded_mainloop_start(connection->loop_) < 0) {
    return shell::make_error("Failed to start the PulseAudio event loop");
  }
  LoopLock lock(connection->loop_);
  for (;;) {
    auto state = pa_context_get_state(connection->context_);
    if (state == PA_CONTEXT_READY) break;
    if (!PA_CONTEXT_IS_GOOD(state)) {
      return shell::make_error("Failed to connect to PulseAudio: " + connection->last_error());
    }
    pa_threaded_mainloop_wait(connection->loop_);
  }
  return connection;
}

Connection::~Connection() {
  if (context_) {
    {
      LoopLock lock(loop_);
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
      pa_context_unref(context_);
    }
  }
  if (loop_) {
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
  }
}

std::string Connection::last_error() const {
  return pa_strerror(pa_context_errno(context_));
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
        if (info)
          answer->defaults = {text_or(info->default_sink_name, nullptr),
                              text_or(info->default_source_name, nullptr)};
        pa_threaded_mainloop_signal(answer->loop, 0);
      },
      &answer);
  if (!finish(loop_, operation)) return shell::make_error(last_error());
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
          query->entries.push_back({info->name, text_or(info->description, info->name),
                                    text_or(info->monitor_source_name, nullptr)});
        }
        if (eol) pa_threaded_mainloop_signal(query->loop, 0);
      },
      &query);
  if (!finish(loop_, operation) || query.failed) return shell::make_error(last_error());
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
          query->entries.push_back({info->name, text_or(info->description, info->name),
                                    info->sample_spec, info->monitor_of_sink != PA_INVALID_INDEX});
        }
        if (eol) pa_threaded_mainloop_signal(query->loop, 0);
      },
      &query);
  if (!finish(loop_, operation) || query.failed) return shell::make_error(last_error());
  return std::move(query.entries);
}

}  // namespace murvel::audio::pulse
