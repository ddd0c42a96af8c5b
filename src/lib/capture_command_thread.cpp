/*
 * Funnels capture commands through one shared task queue, created on first use, and reports to
 * stderr a job refused after the exit began or a shutdown that fails.
 */
#include "capture_command_thread.hpp"

#include <cstdio>

#include "shell/task_queues.hpp"

namespace murvel {
namespace {

shell::TaskQueue& queue() {
  static shell::TaskQueue instance(1, "capture-commands");
  return instance;
}

}  // namespace

void post_capture_command(std::function<void()> job) {
  if (!queue().post(std::move(job)))
    std::fprintf(stderr, "[commands] a capture command arrived after the exit began\n");
}

void stop_capture_command_thread() {
  if (auto stopped = queue().shutdown(); !stopped)
    std::fprintf(stderr, "[commands] %s\n", stopped.error().c_str());
}

}  // namespace murvel
