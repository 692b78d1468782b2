/*
 * Keeps three parallel vectors in step, so one index names a touch, its source and its pending
 * lift. Down appends to them, Move and Up change the entry Find returns, and only BeginFrame
 * erases. Call BeginFrame before a frame's reports, since it resets the phases and deltas they
 * build up.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {

namespace {
bool Over(TouchPhase phase) {
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}
}  // namespace

void TouchTracker::BeginFrame() {
  // Runs backwards so that an erase doesn't shift entries still to be visited.
  for (std::size_t i = _touches.size(); i-- > 0;) {
    if (Over(_touches[i].phase)) {
      const auto at = static_cast<std::ptrdiff_t>(i);
      _touches.erase(_touches.begin() + at);
      _sources.erase(_sources.begin() + at);
      _liftNext.erase(_liftNext.begin() + at);
    }
  }
  for (std::size_t i = 0; i < _touches.size(); ++i) {
    Touch& t = _touches[i];
    t.phase = _liftNext[i] ? TouchPhase::Ended : TouchPhase::Stationary;
    t.delta = Vector2::zero();
    _liftNext[i] = false;
  }
}

Touch* TouchTracker::Find(std::int64_t source) {
  // Skips lifted touches, so a source can land again in the same frame as a new touch.
  for (std::size_t i = 0; i < _touches.size(); ++i)
    if (_sources[i] == source && !Over(_touches[i].phase) && !_liftNext[i]) return &_touches[i];
  return nullptr;
}

// With 0 and 1 down, lifting 0 gives the next finger 0, even while the ended touch is still
// listed.
int TouchTracker::FreeId() const {
  int id = 0;
  while (std::any_of(_touches.begin(), _touches.end(),
                     [id](const Touch& t) { return t.touchId == id && !Over(t.phase); }))
    ++id;
  return id;
}

bool TouchTracker::Down(std::int64_t source, Vector2 position) {
  if (Find(source)) return false;
  _touches.push_back(Touch{FreeId(), position, Vector2::zero(), position, TouchPhase::Began});
  _sources.push_back(source);
  _liftNext.push_back(false);
  return true;
}

void TouchTracker::Move(std::int64_t source, Vector2 position) {
  Touch* t = Find(source);
  if (!t) return;
  // Adds up, because several moves can arrive in one frame.
  t->delta += position - t->position;
  t->position = position;
  // A finger that landed this frame reports Began until the next frame.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void TouchTracker::Up(std::int64_t source, Vector2 position, bool canceled) {
  Touch* t = Find(source);
  if (!t) return;
  t->delta += position - t->position;
  t->position = position;
  // A canceled tap isn't held over; it reports Canceled at once.
  if (t->phase == TouchPhase::Began && !canceled) {
    _liftNext[static_cast<std::size_t>(t - _touches.data())] = true;
    return;
  }
  t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void TouchTracker::CancelAll() {
  for (std::size_t i = 0; i < _touches.size(); ++i) {
    if (!Over(_touches[i].phase)) _touches[i].phase = TouchPhase::Canceled;
    _liftNext[i] = false;
  }
}

}  // namespace engine
