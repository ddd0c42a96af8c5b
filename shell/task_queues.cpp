/*
 * Runs posted jobs on a fixed set of threads that wait on one condition variable over a shared
 * deque. post() appends under the mutex and wakes one thread. shutdown() sets the stopping flag,
 * wakes all threads, then joins them under a second mutex. Workers keep draining the deque after
 * the stop, so queued jobs still run.
 */
#include "task_queues.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#ifdef __linux__
#include <pthread.h>
#endif

namespace shell {

TaskQueue::TaskQueue(unsigned threads, const char* name) {
  std::lock_guard lock(mutex_);
  for (unsigned i = 0; i < threads; ++i) {
    threads_.emplace_back([this] { work(); });
    thread_ids_.push_back(threads_.back().get_id());
#ifdef __linux__
    pthread_setname_np(threads_.back().native_handle(), name);
#else
    (void)name;
#endif
  }
}

TaskQueue::~TaskQueue() {
  if (auto done = shutdown(); !done) {
    std::fprintf(stderr, "[shell] %s\n", done.error().c_str());
    std::abort();
  }
}

bool TaskQueue::runs_on_this_thread() const {
  std::lock_guard lock(mutex_);
  return std::find(thread_ids_.begin(), thread_ids_.end(), std::this_thread::get_id()) !=
         thread_ids_.end();
}

bool TaskQueue::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

Result<void> TaskQueue::shutdown() {
  if (runs_on_this_thread())
    return make_error("a task queue cannot be shut down from one of its own jobs");
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // A concurrent caller waits here until the threads are joined, so every shutdown()
  // returns with the queue idle.
  std::lock_guard join(join_mutex_);
  for (auto& thread : threads_) thread.join();
  threads_.clear();
  std::lock_guard lock(mutex_);
  thread_ids_.clear();
  return {};
}

void TaskQueue::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // The wait ends only when stopping or when a job is queued, so an empty deque here means
      // stopping, and it comes only after every queued job ran.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      job();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "[shell] a background job failed: %s\n", error.what());
    }
  }
}

}  // namespace shell
