#pragma once

#include <coroutine>
#include <exception>

namespace engine {

// A fire-and-forget coroutine that belongs to no behaviour: it runs at once until its first
// wait and then lives in whatever it waits on (a real-time delay of the task queue, say).
// Destroying that owner while it waits destroys the coroutine without resuming it.
struct Task {
  struct promise_type {
    Task get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };
};

}  // namespace engine
