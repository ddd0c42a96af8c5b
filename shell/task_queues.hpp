#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "result.hpp"

namespace shell {

// A fixed set of threads taking jobs from one queue. With one thread the jobs run in
// the order they were posted (the command thread); with several, concurrently (the
// worker pool).
class TaskQueue {
 public:
  explicit TaskQueue(unsigned threads, const char* name);
  // Shuts down as shutdown() does. Must not run on one of the queue's own threads (a job
  // holding the last reference to the queue's owner): that ends the process with a message
  // rather than joining a thread from itself.
  ~TaskQueue();
  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;

  // Thread-safe. False, and the job is dropped unrun, once shutdown has begun.
  bool post(std::function<void()> job);
  // Stops taking new jobs, finishes the queued ones and joins the threads. Thread-safe;
  // a second call waits for nothing. Refused from one of the queue's own jobs, which
  // would wait for itself.
  [[nodiscard]] Result<void> shutdown();
  // True on one of the queue's threads. Thread-safe.
  bool runs_on_this_thread() const;

 private:
  void work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread::id> thread_ids_;
  // Joined by the one shutdown() that takes them; the others find it empty.
  std::vector<std::jthread> threads_;
  std::mutex join_mutex_;
};

}  // namespace shell
