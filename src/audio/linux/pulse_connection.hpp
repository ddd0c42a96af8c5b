#pragma once

#include <pulse/pulseaudio.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "shell/result.hpp"

namespace murvel::audio::pulse {

struct SinkEntry {
  std::string name;
  std::string description;
  std::string monitor_source;
};

struct SourceEntry {
  std::string name;
  std::string description;
  pa_sample_spec format{};
  bool is_monitor = false;  // the monitor of a sink: what it plays, not an input
};

struct ServerDefaults {
  std::string sink;
  std::string source;
};

using Clock = std::chrono::steady_clock;

// How long any one step may wait for the server. A server that accepted the connection and
// then stopped answering must not hold a command or a capture thread; shorter than the
// system capture's own start-up limit, so its thread ends before that limit joins it.
inline constexpr auto kAnswerWithin = std::chrono::seconds(4);

// A connection to the PulseAudio server with its own event thread, on which the
// callbacks of everything built on the connection run, under the loop's lock. Queries and
// record streams share it; the queries wait for the server's answer, never past
// kAnswerWithin. Thread-safe.
class Connection {
 public:
  // The process's connection, opened on first use and opened again once it has broken
  // (the server went away or stopped answering). Does not start a server: desktops run
  // one already, and tests start their own.
  static shell::Result<std::shared_ptr<Connection>> shared(std::stop_token stop = {});
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  shell::Result<ServerDefaults> defaults();
  // In the server's order (by index).
  shell::Result<std::vector<SinkEntry>> sinks();
  shell::Result<std::vector<SourceEntry>> sources();

  pa_threaded_mainloop* loop() const { return loop_; }
  pa_context* context() const { return context_; }
  // The text of the context's last error. Call with the loop's lock held.
  std::string last_error() const;
  // Call with the loop's lock held: waits on the loop until `ready` holds. False once
  // `deadline` has passed or `stop` is requested, after which the connection counts as
  // broken, since the server may still answer the abandoned request.
  bool wait(const std::function<bool()>& ready, Clock::time_point deadline,
            std::stop_token stop = {});

 private:
  Connection() = default;
  static shell::Result<std::shared_ptr<Connection>> open(std::stop_token stop);
  bool usable() const;
  // Waits for an operation's end; cancels it (its callback no longer runs) when the wait
  // ends early. Call with the loop's lock held.
  bool finish(pa_operation* operation);

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  bool broken_ = false;  // guarded by the loop's lock
};

// Holds a connection's loop lock for a scope.
class LoopLock {
 public:
  explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

}  // namespace murvel::audio::pulse
