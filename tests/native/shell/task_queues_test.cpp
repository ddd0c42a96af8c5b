#include "shell/task_queues.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(TaskQueue, OneThreadRunsJobsInOrder) {
  std::vector<int> order;
  {
    shell::TaskQueue queue(1, "test");
    for (int i = 0; i < 200; ++i) queue.post([&order, i] { order.push_back(i); });
  }
  ASSERT_EQ(order.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
}

TEST(TaskQueue, ShutdownFinishesQueuedJobsAndRefusesNewOnes) {
  std::atomic<int> done{0};
  shell::TaskQueue queue(4, "test");
  for (int i = 0; i < 100; ++i) queue.post([&done] { ++done; });
  ASSERT_TRUE(queue.shutdown().ok());
  EXPECT_EQ(done.load(), 100);
  EXPECT_FALSE(queue.post([&done] { ++done; }));
  EXPECT_EQ(done.load(), 100);
  EXPECT_TRUE(queue.shutdown().ok());
}

TEST(TaskQueue, AThrowingJobDoesNotStopTheQueue) {
  std::atomic<int> done{0};
  {
    shell::TaskQueue queue(1, "test");
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&done] { ++done; });
  }
  EXPECT_EQ(done.load(), 1);
}

// A job that shuts its own queue down would join itself; it is told so, and the queue
// keeps working until its owner shuts it down.
TEST(TaskQueue, AJobCannotShutItsOwnQueueDown) {
  shell::TaskQueue queue(2, "test");
  std::promise<std::string> refusal;
  queue.post([&] {
    auto stopped = queue.shutdown();
    refusal.set_value(stopped.ok() ? "" : stopped.error());
  });
  EXPECT_EQ(refusal.get_future().get(),
            "a task queue cannot be shut down from one of its own jobs");
  std::atomic<bool> ran{false};
  EXPECT_TRUE(queue.post([&] { ran = true; }));
  ASSERT_TRUE(queue.shutdown().ok());
  EXPECT_TRUE(ran);
  EXPECT_FALSE(queue.runs_on_this_thread());
}

// Every caller returns with the threads joined, so none of them tears down state a job
// still uses.
TEST(TaskQueue, ConcurrentShutdownsAllReturnAfterTheQueuedJobs) {
  std::atomic<int> done{0};
  shell::TaskQueue queue(2, "test");
  for (int i = 0; i < 20; ++i) {
    queue.post([&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ++done;
    });
  }
  std::vector<std::thread> stoppers;
  std::atomic<int> early{0};
  for (int i = 0; i < 4; ++i) {
    stoppers.emplace_back([&] {
      if (!queue.shutdown().ok() || done.load() != 20) ++early;
    });
  }
  for (auto& stopper : stoppers) stopper.join();
  EXPECT_EQ(early.load(), 0);
}

}  // namespace
