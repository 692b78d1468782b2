#include "engine/core/TaskQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/TestWorld.h"

namespace {

// Background threads post while the main loop runs: every piece of work runs once, on the main
// thread, in the order its thread posted it.
TEST(TaskQueue, WorkPostedFromOtherThreadsRunsOnTheMainThreadInOrder) {
  TestWorld w;
  constexpr int kThreads = 4, kEach = 2000;
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::vector<int>> ran(kThreads);  // touched on the main thread only
  std::atomic<int> offThread = 0;
  std::atomic<bool> go = false;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      while (!go)
        std::this_thread::yield();
      for (int i = 0; i < kEach; ++i)
        w->tasks().Post([&, t, i] {
          if (std::this_thread::get_id() != main) ++offThread;
          ran[t].push_back(i);
        });
    });
  go = true;
  for (int frame = 0; frame < 100; ++frame)
    w.Frames(1);
  for (std::thread& thread : threads)
    thread.join();
  w.Frames(1);
  EXPECT_EQ(offThread, 0);
  EXPECT_EQ(w->tasks().PendingWork(), 0u);
  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE(testing::Message() << "thread " << t);
    ASSERT_EQ(ran[t].size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i)
      ASSERT_EQ(ran[t][i], i);
  }
}

// Work posted by work waits for the next turn of the main loop.
TEST(TaskQueue, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  TestWorld w;
  int first = 0, second = 0;
  w->tasks().Post([&] {
    ++first;
    w->tasks().Post([&] { ++second; });
  });
  w.Frames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  w.Frames(1);
  EXPECT_EQ(second, 1);
}

}  // namespace
