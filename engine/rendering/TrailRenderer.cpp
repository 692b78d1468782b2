/*
 * Keeps the trail's points by age: each LateUpdate adds or moves the head, then drops expired
 * points from the front. Enabling starts with an empty list, so a reused object draws no ribbon
 * from its old place.
 */
#include "engine/rendering/TrailRenderer.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

void TrailRenderer::OnEnable() {
  _points.clear();
  if (auto* r = world().GetSubsystem<Renderer>()) r->Add(*this);
}

void TrailRenderer::OnDisable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Remove(*this);
}

void TrailRenderer::LateUpdate() {
  const double now = world().time().time;
  const Vector3 here = transform().position();
  // The head always follows the object; a new point is kept once it has moved far enough.
  if (_points.size() < 2 || (_points[_points.size() - 2].position - here).sqrMagnitude() >=
                                minVertexDistance * minVertexDistance) {
    // Dropping the oldest at the cap keeps the list within its reserved room.
    if (_points.size() == kMaxPoints) _points.erase(_points.begin());
    _points.push_back({here, now});
  } else {
    // Distance is measured from the point before the head, so small steps add up: with a minimum
    // of 0.1, moves to 0.04 and 0.08 share one head and 0.12 adds a point.
    _points.back() = {here, now};
  }
  std::size_t expired = 0;
  // Stops one short of the end, so the head stays.
  while (expired + 1 < _points.size() && now - _points[expired].born > time)
    ++expired;
  _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));
}

}  // namespace engine
