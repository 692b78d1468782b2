/*
 * A capsule handled as a segment between two cap centres plus a radius. ScaledDimensions derives
 * both from the fields and a scale, and the Bullet shape, the ray test and the triangles all start
 * from it, so they agree on the proportions. The setters store first and then call ShapeChanged().
 * Raycast solves the side and the two caps separately and keeps the nearest entry.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Keeps the value a valid axis index; the readers of the field clamp again, so they don't depend
  // on it having been set here.
  _direction = std::clamp(axis, 0, 2);
  ShapeChanged();
}

// The radius follows the larger of the two scales across the axis, as a capsule can't be
// elliptical. With radius 0.5, height 2, direction y and scale (2, 1, 1) the radius is 1 and the
// height stays 2, which leaves halfSegment 0: a sphere. The height's lower bound keeps halfSegment
// from going negative.
void CapsuleCollider::ScaledDimensions(const Vector3& scale, float& radius,
                                       float& halfSegment) const {
  const int axis = std::clamp(_direction, 0, 2);
  const float along = std::abs(scale[axis]);
  const float across = std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
  radius = std::abs(_radius) * across;
  const float height = std::max(std::abs(_height) * along, 2 * radius);
  halfSegment = height * 0.5f - radius;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) {
  float radius = 0, halfSegment = 0;
  ScaledDimensions(scale, radius, halfSegment);
  // Bullet's capsules take the distance between the cap centres, not the full height, and have a
  // separate class for each axis.
  switch (std::clamp(_direction, 0, 2)) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, 2 * halfSegment);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, 2 * halfSegment);
    default:
      return std::make_unique<btCapsuleShape>(radius, 2 * halfSegment);
  }
}

// `direction` must have unit length: the quadratics below leave out its squared length, and `best`
// is compared with maxDistance as a distance.
bool CapsuleCollider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                              float& distance, Vector3& normal) const {
  const Transform& t = transform();
  float r = 0, halfSegment = 0;
  ScaledDimensions(t.lossyScale(), r, halfSegment);
  const int axis = std::clamp(_direction, 0, 2);
  const Vector3 along = t.rotation() * (axis == 0   ? Vector3::right()
                                        : axis == 1 ? Vector3::up()
                                                    : Vector3::forward());
  const Vector3 centre = t.TransformPoint(_center);
  const Vector3 pa = centre - along * halfSegment, pb = centre + along * halfSegment;
  const Vector3 ba = pb - pa, oa = origin - pa;
  const float baba = Vector3::Dot(ba, ba);
  // Inside (nearer the segment than the radius): no hit, as for the other shapes.
  const float k = baba > 0 ? std::clamp(Vector3::Dot(oa, ba) / baba, 0.0f, 1.0f) : 0.0f;
  if ((oa - ba * k).sqrMagnitude() < r * r) return false;
  float best = std::numeric_limits<float>::infinity();
  // The side: an infinite cylinder, kept between the caps.
  const float bard = Vector3::Dot(ba, direction), baoa = Vector3::Dot(ba, oa);
  // Falls to zero when the ray runs along the axis or the segment has no length; the side is
  // skipped then and the caps alone decide.
  const float a = baba - bard * bard;
  if (a > 1e-9f) {
    const float b = baba * Vector3::Dot(direction, oa) - baoa * bard;
    const float c = baba * Vector3::Dot(oa, oa) - baoa * baoa - r * r * baba;
    const float h = b * b - a * c;
    if (h >= 0) {
      // The smaller root is where the ray enters the cylinder.
      const float hit = (-b - std::sqrt(h)) / a;
      // The position along the axis times the segment's length, so the range between the caps is 0
      // to `baba`, with no division.
      const float y = baoa + hit * bard;
      if (hit >= 0 && y > 0 && y < baba) best = hit;
    }
  }
  // The caps: two spheres.
  for (const Vector3& end : {pa, pb}) {
    const Vector3 oc = origin - end;
    const float b = Vector3::Dot(oc, direction);
    const float h = b * b - (Vector3::Dot(oc, oc) - r * r);
    if (h < 0) continue;
    // The entry into the whole sphere, even its half within the cylinder; taking the smallest hit
    // sorts that out, since the side is entered first there.
    const float hit = -b - std::sqrt(h);
    if (hit >= 0 && hit < best) best = hit;
  }
  if (!(best <= maxDistance)) return false;
  distance = best;
  const Vector3 point = origin + direction * best;
  // The normal points from the nearest point of the segment to the hit, which serves side and caps
  // alike.
  const float s = baba > 0 ? std::clamp(Vector3::Dot(point - pa, ba) / baba, 0.0f, 1.0f) : 0.0f;
  normal = (point - (pa + ba * s)).normalized();
  return true;
}

void CapsuleCollider::AppendTriangles(std::vector<Vector3>& vertices,
                                      std::vector<int>& indices) const {
  float radius = 0, halfSegment = 0;
  ScaledDimensions(Vector3::one(), radius, halfSegment);
  AppendRoundShape(shapeToWorld(), radius, halfSegment, std::clamp(_direction, 0, 2), vertices,
                   indices);
}

}  // namespace engine
