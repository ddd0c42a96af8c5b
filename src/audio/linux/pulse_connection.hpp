#pragma once

#include <pulse/pulseaudio.h>

#include <memory>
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

// A connection to the PulseAudio server with its own event thread, on which the
// callbacks of everything built on the connection run, under the loop's lock. One owner
// uses it; the queries wait for the server's answer.
class Connection {
 public:
  // Does not start a server: desktops run one already, and tests start their own.
  static shell::Result<std::unique_ptr<Connection>> open(const char* client_name);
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

 private:
  Connection() = default;

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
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
