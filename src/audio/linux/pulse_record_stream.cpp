/*
 * Wraps one PulseAudio record stream on a shared Connection. create() builds the stream and
 * installs its state and read callbacks. start() connects it to a source and blocks until it runs.
 * The destructor detaches the callbacks under the loop's lock before releasing the stream. The
 * callbacks run on the connection's event thread: on_read hands each fragment to on_data, and
 * on_state wakes any wait in progress and reports a failure only after start() succeeded.
 */
#include "pulse_record_stream.hpp"

namespace murvel::audio::pulse {

shell::Result<std::unique_ptr<RecordStream>> RecordStream::create(
    std::shared_ptr<Connection> connection, const pa_sample_spec& format, Data on_data,
    Failure on_failure) {
  // Built only through create(), so each RecordStream lives on the heap and the address given to
  // the callbacks stays fixed while the unique_ptr moves.
  std::unique_ptr<RecordStream> self(new RecordStream());
  self->connection_ = std::move(connection);
  self->on_data_ = std::move(on_data);
  self->on_failure_ = std::move(on_failure);
  LoopLock lock(self->connection_->loop());
  self->stream_ = pa_stream_new(self->connection_->context(), "Murvel capture", &format, nullptr);
  if (!self->stream_) return shell::make_error(self->connection_->last_error());
  pa_stream_set_state_callback(self->stream_, &RecordStream::on_state, self.get());
  pa_stream_set_read_callback(self->stream_, &RecordStream::on_read, self.get());
  return self;
}

RecordStream::~RecordStream() {
  if (stream_) {
    LoopLock lock(connection_->loop());
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    // Only a stream still creating or ready is disconnected; a failed or terminated one just loses
    // its reference.
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
  }
  // The callbacks run under the loop's lock, held here while they were cleared: none runs
  // after this point, though the shared connection lives on.
}

shell::Result<void> RecordStream::start(const std::string& source, std::uint32_t fragment_bytes,
                                        std::stop_token stop) {
  // Fixed before taking the lock, so time spent waiting for the lock counts toward the limit.
  const auto deadline = Clock::now() + kAnswerWithin;
  LoopLock lock(connection_->loop());
  pa_buffer_attr attr;
  // A value of -1 leaves these sizes to the server. Only fragsize, the size of each delivered
  // chunk, is asked for, and ADJUST_LATENCY lets the server set its latency by it.
  attr.maxlength = static_cast<std::uint32_t>(-1);
  attr.tlength = static_cast<std::uint32_t>(-1);
  attr.prebuf = static_cast<std::uint32_t>(-1);
  attr.minreq = static_cast<std::uint32_t>(-1);
  attr.fragsize = fragment_bytes;
  auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
  if (pa_stream_connect_record(stream_, source.c_str(), &attr, flags) < 0) {
    return shell::make_error(connection_->last_error());
  }
  auto* stream = stream_;
  auto settled = [stream] {
    auto state = pa_stream_get_state(stream);
    return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
  };
  if (!connection_->wait(settled, deadline, stop)) {
    return shell::make_error("the sound server did not open " + source + " in time");
  }
  if (pa_stream_get_state(stream_) != PA_STREAM_READY)
    return shell::make_error(connection_->last_error());
  // Set only once the stream runs, so a failure during start() comes back as its result, not
  // through on_failure.
  running_ = true;
  return {};
}

void RecordStream::on_state(pa_stream* stream, void* data) {
  auto* self = static_cast<RecordStream*>(data);
  // Cleared before the call, so each failure is reported once.
  if (self->running_ && pa_stream_get_state(stream) == PA_STREAM_FAILED) {
    self->running_ = false;
    self->on_failure_(self->connection_->last_error());
  }
  // Signals on every state change, since start()'s wait rechecks the state on each wake.
  pa_threaded_mainloop_signal(self->connection_->loop(), 0);
}

void RecordStream::on_read(pa_stream* stream, std::size_t, void* data) {
  auto* self = static_cast<RecordStream*>(data);
  // Drains every readable fragment in one call; a peek error or an empty buffer ends the loop.
  while (pa_stream_readable_size(stream) > 0) {
    const void* bytes = nullptr;
    std::size_t size = 0;
    if (pa_stream_peek(stream, &bytes, &size) < 0 || size == 0) return;
    // No bytes with a size is a hole in the stream, which is skipped.
    if (bytes) self->on_data_({static_cast<const std::uint8_t*>(bytes), size});
    pa_stream_drop(stream);
  }
}

}  // namespace murvel::audio::pulse
