#pragma once

#include <functional>

namespace murvel {

// The capture commands wait on the sound server, up to its answer deadline. They run in
// the order they were called on a thread of their own, so a silent server never holds the
// command thread and the other synchronous commands keep answering.

// Thread-safe. A job posted after stop_capture_command_thread() is dropped unrun.
void post_capture_command(std::function<void()> job);
// Finishes the queued capture commands and joins their thread; at exit, before the
// captures are stopped, so no start queued behind the exit opens a capture again.
void stop_capture_command_thread();

}  // namespace murvel
