/*
 * Checks shell::TaskQueue. A one-thread queue runs jobs in posting order, and leaving its scope
 * runs every queued job first. Shutdown drains the queue, and a job posted after it never runs. A
 * job that throws does not stop later jobs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "shell/task_queues.hpp"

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
  queue.shutdown();
  EXPECT_EQ(done.load(), 100);
  // Posted after shutdown, so it never runs and done stays 100.
  queue.post([&done] { ++done; });
  EXPECT_EQ(done.load(), 100);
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

}  // namespace
