#include "task_queues.hpp"

#include <cstdio>
#include <exception>

#ifdef __linux__
#include <pthread.h>
#endif

namespace shell {

TaskQueue::TaskQueue(unsigned threads, const char* name) {
  for (unsigned i = 0; i < threads; ++i) {
    threads_.emplace_back([this] { work(); });
#ifdef __linux__
    pthread_setname_np(threads_.back().native_handle(), name);
#else
    (void)name;
#endif
  }
}

TaskQueue::~TaskQueue() {
  shutdown();
}

void TaskQueue::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void TaskQueue::shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && threads_.empty()) return;
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) {
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
      thread.join();
    else if (thread.joinable())
      thread.detach();
  }
  threads_.clear();
}

void TaskQueue::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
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
