#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
class RoutineScheduler;

// What a routine may wait for: `co_await WaitForSeconds{2}` and so on.
struct WaitForNextFrame {};
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitWhile {
  std::function<bool()> condition;
};
struct WaitUntil {
  std::function<bool()> condition;
};

// Names a started routine, for StopCoroutine.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// A resumable routine owned by a behaviour, written as a C++20 coroutine returning Routine.
// It runs from `StartCoroutine` until its first wait, is resumed by the frame loop when the
// wait is over, and ends when its behaviour's object is deactivated or destroyed. A routine
// may also `co_await` another routine, which then runs in its place until it finishes.
class Routine {
 public:
  enum class Wait {
    None,
    NextFrame,
    Seconds,
    RealSeconds,
    FixedUpdate,
    EndOfFrame,
    While,
    Until,
    Child
  };

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    std::uint64_t id = 0;
    Wait wait = Wait::None;
    double wakeTime = 0;
    std::int64_t waitFrame = 0;
    std::function<bool()> condition;
    std::uint64_t parent = 0;  // id of the routine awaiting this one
    bool finished = false;
    std::exception_ptr error;

    // Frames are kept for reuse when they end (per thread, by size), so that a routine started
    // in a running match takes the frame of one that has finished instead of a new one.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() noexcept {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForNextFrame);
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitForFixedUpdate);
    std::suspend_always await_transform(WaitForEndOfFrame);
    std::suspend_always await_transform(WaitWhile w);
    std::suspend_always await_transform(WaitUntil w);

    struct ChildAwaiter {
      promise_type& parent;
      std::coroutine_handle<promise_type> child;  // the scheduler takes it over
      bool await_ready() const noexcept { return !child; }
      bool await_suspend(std::coroutine_handle<promise_type>);
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine child) { return ChildAwaiter{*this, child.Release()}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // The scheduler takes the coroutine over; this object is empty afterwards.
  Handle Release() { return std::exchange(_handle, {}); }
  explicit operator bool() const { return static_cast<bool>(_handle); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

}  // namespace engine
