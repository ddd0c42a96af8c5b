#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include "../backend.hpp"
#include "../result.hpp"

namespace shell::core {

// Runs `work` on the UI thread and waits for its answer (directly when already there).
// The wait is bounded so that a worker never hangs on a loop that has ended.
template <typename T>
Result<T> call_on_ui(Backend& backend, std::function<Result<T>()> work) {
  if (backend.on_ui_thread()) return work();
  auto promise = std::make_shared<std::promise<Result<T>>>();
  auto future = promise->get_future();
  backend.post_to_ui([promise, work = std::move(work)] { promise->set_value(work()); });
  if (future.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
    return make_error("the window did not answer: the event loop is not running");
  return future.get();
}

}  // namespace shell::core
