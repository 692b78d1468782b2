#include "engine/core/TaskQueue.h"

#include <algorithm>

namespace engine {

TaskQueue::~TaskQueue() {
  // Coroutines still waiting are destroyed, never resumed into a world that is gone.
  for (Timer& timer : _timers)
    timer.handle.destroy();
}

void TaskQueue::Post(std::function<void()> work) {
  const std::lock_guard lock(_mutex);
  _work.push_back(std::move(work));
}

std::size_t TaskQueue::PendingWork() const {
  const std::lock_guard lock(_mutex);
  return _work.size();
}

void TaskQueue::AddTimer(double seconds, std::coroutine_handle<> handle) {
  _timers.push_back(Timer{_now + std::max(0.0, seconds), _timerOrder++, handle});
}

void TaskQueue::Drain(double realTime) {
  _now = realTime;
  std::vector<std::function<void()>> batch;
  {
    const std::lock_guard lock(_mutex);
    batch.swap(_work);
  }
  for (auto& work : batch)
    work();

  // Most frames nothing is due: look before gathering, so an idle frame allocates nothing.
  if (std::none_of(_timers.begin(), _timers.end(), [&](const Timer& t) { return t.due <= _now; }))
    return;
  std::vector<Timer> due;
  auto split =
      std::partition(_timers.begin(), _timers.end(), [&](const Timer& t) { return t.due > _now; });
  due.assign(split, _timers.end());
  _timers.erase(split, _timers.end());
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Timer& timer : due)
    timer.handle.resume();
}

}  // namespace engine
