/*
 * Tests, grows and measures boxes through their min and max corners, which are derived from the
 * centre and extents on each call; the Encapsulate overloads convert the new corners back with
 * SetMinMax.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Mathf.h"

namespace engine {

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 lo = min();
  const Vector3 hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
         point.z >= lo.z && point.z <= hi.z;
}

void Bounds::Encapsulate(const Vector3& point) {
  // The present box always counts: centre 0 with extent 0 on an axis, given a point at 4, becomes
  // centre 2 with extent 2.
  SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount) {
  // Half the amount goes to each side, so 2 adds 1 to the extents.
  extents += Vector3::one() * (amount * 0.5f);
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
  return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
         lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
  const Vector3 lo = min(), hi = max();
  return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
          Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& point) const {
  return (ClosestPoint(point) - point).sqrMagnitude();
}

}  // namespace engine
