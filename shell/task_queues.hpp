#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace shell {

// A fixed set of threads taking jobs from one queue. With one thread the jobs run in
// the order they were posted (the command thread); with several, concurrently (the
// worker pool). post() is thread-safe. The destructor runs what is queued, then joins.
class TaskQueue {
 public:
  explicit TaskQueue(unsigned threads, const char* name);
  ~TaskQueue();
  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;

  void post(std::function<void()> job);
  // Stops taking new jobs, finishes the queued ones and joins the threads.
  void shutdown();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace shell
