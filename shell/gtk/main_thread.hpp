#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include "../result.hpp"

namespace shell::gtk {

// Called once by the thread that runs the event loop, before anything else.
void mark_main_thread();
bool is_main_thread();
// Queues a job on the GTK main loop; returns at once.
void post_to_main(std::function<void()> job);

// Runs a read on the UI thread and waits for it (directly when already there). The wait
// is bounded so that a worker never hangs on a loop that has ended.
template <typename T>
Result<T> call_on_main(std::function<Result<T>()> read) {
  if (is_main_thread()) return read();
  auto promise = std::make_shared<std::promise<Result<T>>>();
  auto future = promise->get_future();
  post_to_main([promise, read = std::move(read)] { promise->set_value(read()); });
  if (future.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    return make_error("the window did not answer: the event loop is not running");
  }
  return future.get();
}

}  // namespace shell::gtk
