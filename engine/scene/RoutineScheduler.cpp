#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/TypeInfo.h"

namespace engine {

namespace {

// Ended routine frames waiting for reuse, by size class of kFrameStep bytes; each class is a
// list threaded through the frames themselves. Frames beyond the largest class go to the heap.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 32;
struct FreeFrame {
  FreeFrame* next;
};
thread_local std::array<FreeFrame*, kFrameClasses> tFreeFrames{};
thread_local bool tFramesReleased = false;

// Gives the kept frames back to the heap when the thread ends; frames that end later go
// straight there.
struct FrameRelease {
  bool armed = false;
  ~FrameRelease() {
    for (FreeFrame*& head : tFreeFrames)
      while (FreeFrame* frame = head) {
        head = frame->next;
        ::operator delete(frame);
      }
    tFramesReleased = true;
  }
};
thread_local FrameRelease tFrameRelease;

std::size_t FrameClass(std::size_t size) {
  return (size + kFrameStep - 1) / kFrameStep;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = FrameClass(size);
  if (c == 0 || c > kFrameClasses || tFramesReleased) return ::operator new(size);
  tFrameRelease.armed = true;  // made on first use, so that the kept frames go at thread exit
  if (FreeFrame* frame = tFreeFrames[c - 1]) {
    tFreeFrames[c - 1] = frame->next;
    return frame;
  }
  const std::size_t rounded = c * kFrameStep;
  return ::operator new(rounded);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = FrameClass(size);
  if (c == 0 || c > kFrameClasses || tFramesReleased) {
    ::operator delete(frame);
    return;
  }
  auto* free = static_cast<FreeFrame*>(frame);
  free->next = tFreeFrames[c - 1];
  tFreeFrames[c - 1] = free;
}

// The waits record what they wait for; the scheduler reads it when it next looks.
std::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
  wait = Wait::NextFrame;
  waitFrame = scheduler->time().frameCount;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait::Seconds;
  waitFrame = scheduler->time().frameCount;
  wakeTime = scheduler->time().time + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Wait::RealSeconds;
  waitFrame = scheduler->time().frameCount;
  wakeTime = scheduler->time().realtimeSinceStartup + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
  wait = Wait::FixedUpdate;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
  wait = Wait::EndOfFrame;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  wait = Wait::While;
  waitFrame = scheduler->time().frameCount;
  condition = std::move(w.condition);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait::Until;
  waitFrame = scheduler->time().frameCount;
  condition = std::move(w.condition);
  return {};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type>) {
  parent.wait = Wait::Child;
  return parent.scheduler->StartChild(parent, child);
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : _entries)
    e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  auto& p = handle.promise();
  p.scheduler = this;
  p.owner = &owner;
  p.id = _nextId++;
  _entries.push_back(Entry{handle, p.id, &owner, false});
  const RoutineHandle result{p.id};
  Step(handle);
  Compact();
  const Entry* entry = Find(result.id);
  return entry && !entry->stopped ? result : RoutineHandle{};
}

bool RoutineScheduler::StartChild(Routine::promise_type& parent, Routine::Handle handle) {
  auto& p = handle.promise();
  p.scheduler = this;
  p.owner = parent.owner;
  p.id = _nextId++;
  p.parent = parent.id;
  _entries.push_back(Entry{handle, p.id, parent.owner, false});
  ++_depth;
  handle.resume();
  --_depth;
  if (!p.finished) return true;
  // Finished without waiting: the parent goes straight on, unless the child failed.
  const bool failed = static_cast<bool>(p.error);
  ReportFailure(p);
  p.parent = 0;
  MarkStopped(p.id);
  if (failed) {
    MarkStopped(parent.id);
    return true;
  }
  parent.wait = Routine::Wait::None;
  return false;
}

void RoutineScheduler::ReportFailure(const Routine::promise_type& p) {
  if (!p.error) return;
  const std::string owner(p.owner->type().name);
  try {
    std::rethrow_exception(p.error);
  } catch (const std::exception& e) {
    _log.Error("A routine of {} failed: {}", owner, e.what());
  } catch (...) {
    _log.Error("A routine of {} failed", owner);
  }
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
  for (Entry& e : _entries)
    if (e.id == id) return &e;
  return nullptr;
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::Ready(const Routine::promise_type& p, Phase phase) const {
  using W = Routine::Wait;
  switch (phase) {
    case Phase::FixedStep:
      return p.wait == W::FixedUpdate;
    case Phase::EndOfFrame:
      return p.wait == W::EndOfFrame;
    case Phase::AfterUpdate:
      if (p.waitFrame >= _time.frameCount) return false;  // waits begun this frame end later
      switch (p.wait) {
        case W::NextFrame:
          return true;
        case W::Seconds:
          return _time.time >= p.wakeTime;
        case W::RealSeconds:
          return _time.realtimeSinceStartup >= p.wakeTime;
        case W::While:
          return !p.condition();
        case W::Until:
          return p.condition();
        default:
          return false;
      }
  }
  return false;
}

void RoutineScheduler::Step(Routine::Handle handle) {
  auto& p = handle.promise();
  p.wait = Routine::Wait::None;
  p.condition = nullptr;
  ++_depth;
  handle.resume();
  --_depth;
  if (p.finished) Finish(handle);
}

void RoutineScheduler::Finish(Routine::Handle handle) {
  auto& p = handle.promise();
  ReportFailure(p);
  const std::uint64_t parent = p.parent;
  const bool failed = static_cast<bool>(p.error);
  p.parent = 0;
  MarkStopped(p.id);
  if (!parent) return;
  Entry* e = Find(parent);
  if (!e || e->stopped) return;
  if (failed) {
    MarkStopped(parent);  // an exception ends the whole chain, as it would a plain call
    return;
  }
  Step(e->handle);
}

void RoutineScheduler::MarkStopped(std::uint64_t id) {
  for (Entry& e : _entries) {
    if (e.stopped) continue;
    if (e.id == id) {
      e.stopped = true;
      _dirty = true;
    }
  }
  // A routine's children end with it.
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = _entries[i];
    if (!e.stopped && e.handle.promise().parent == id) MarkStopped(e.id);
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  MarkStopped(handle.id);
  Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (Entry& e : _entries) {
    if (e.owner == &owner && !e.stopped) {
      e.stopped = true;
      _dirty = true;
    }
  }
  Compact();
}

void RoutineScheduler::Resume(Phase phase) {
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copy out: resuming may add entries and move the vector.
    const Entry entry = _entries[i];
    if (entry.stopped) continue;
    const auto& p = entry.handle.promise();
    if (p.finished || !Ready(p, phase)) continue;
    Step(entry.handle);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (_depth > 0) return;
  // Destroying a frame runs its locals' destructors, which may stop further routines; those
  // wait for the next turn of the loop, as nothing compacts while frames are being destroyed.
  while (_dirty) {
    _dirty = false;
    _dead.clear();
    std::erase_if(_entries, [&](const Entry& e) {
      if (e.stopped) _dead.push_back(e.handle);
      return e.stopped;
    });
    ++_depth;
    for (auto handle : _dead)
      handle.destroy();
    --_depth;
  }
  _dead.clear();
}

}  // namespace engine
