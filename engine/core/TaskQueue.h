#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The main thread's queue of deferred work, drained once per frame after deferred destroys:
// work posted from any thread (continuations of background work), work deferred by one
// main-loop turn, and coroutines awaiting a real-time delay. Work posted while the queue is
// draining runs on the next drain, so a deferral always waits for the next turn.
class TaskQueue {
 public:
  TaskQueue() = default;
  ~TaskQueue();
  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;

  // Safe from any thread.
  void Post(std::function<void()> work);

  // Awaitable: resumes the awaiting coroutine on the main thread once `seconds` of real time
  // (the engine's clock, which is simulated in headless runs) have passed.
  struct DelayAwaiter {
    TaskQueue& queue;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { queue.AddTimer(seconds, handle); }
    void await_resume() const noexcept {}
  };
  DelayAwaiter Delay(double seconds) { return DelayAwaiter{*this, seconds}; }

  // Runs the work posted before this call and the delays due at `realTime`.
  void Drain(double realTime);

  std::size_t PendingWork() const;
  std::size_t PendingDelays() const { return _timers.size(); }

 private:
  struct Timer {
    double due;
    std::uint64_t order;
    std::coroutine_handle<> handle;
  };
  void AddTimer(double seconds, std::coroutine_handle<> handle);

  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _work;
  std::vector<Timer> _timers;
  std::uint64_t _timerOrder = 0;
  double _now = 0.0;
};

}  // namespace engine
