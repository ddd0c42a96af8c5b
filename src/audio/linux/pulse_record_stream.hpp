#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <string>

#include "pulse_connection.hpp"
#include "shell/result.hpp"

namespace murvel::audio::pulse {

// A record stream on the shared connection, whose event thread runs the callbacks.
class RecordStream {
 public:
  using Data = std::function<void(std::span<const std::uint8_t>)>;
  using Failure = std::function<void(const std::string& error)>;

  // Nothing flows until start().
  static shell::Result<std::unique_ptr<RecordStream>> create(std::shared_ptr<Connection> connection,
                                                             const pa_sample_spec& format,
                                                             Data on_data, Failure on_failure);
  // Disconnects; no callback runs after it returns.
  ~RecordStream();
  RecordStream(const RecordStream&) = delete;
  RecordStream& operator=(const RecordStream&) = delete;

  // Records from `source` in fragments of about `fragment_bytes` and waits until the stream
  // runs, at most kAnswerWithin or until `stop` is requested. The stream never moves to another
  // source: when its source goes away the stream fails and on_failure says so, rather than the
  // server quietly recording something else.
  shell::Result<void> start(const std::string& source, std::uint32_t fragment_bytes,
                            std::stop_token stop = {});

 private:
  RecordStream() = default;
  static void on_state(pa_stream* stream, void* self);
  static void on_read(pa_stream* stream, std::size_t bytes, void* self);

  std::shared_ptr<Connection> connection_;
  pa_stream* stream_ = nullptr;
  Data on_data_;
  Failure on_failure_;
  bool running_ = false;  // guarded by the loop's lock
};

}  // namespace murvel::audio::pulse
