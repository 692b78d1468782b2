/*
 * Turns a local centre and radius into a Bullet sphere, an exact ray test and triangles. The
 * Bullet shape and the ray test share one effective radius, the absolute radius times the largest
 * absolute scale axis, so the two must change together. Each setter stores its value before it
 * calls ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) {
  const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return std::make_unique<btSphereShape>(std::abs(_radius) * s);
}

bool SphereCollider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                             float& distance, Vector3& normal) const {
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  const float r =
      std::abs(_radius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  const Vector3 centre = t.TransformPoint(_center);
  const Vector3 oc = origin - centre;
  const float c = Vector3::Dot(oc, oc) - r * r;
  if (c < 0) return false;  // inside
  // Solves t*t + 2*b*t + c = 0, which holds only for a unit direction. From 5 m in front of a
  // sphere of radius 1: b = -5, c = 24, h = 1, so hit = 4.
  const float b = Vector3::Dot(oc, direction);
  const float h = b * b - c;
  if (h < 0) return false;
  const float hit = -b - std::sqrt(h);
  // A negative root means the sphere lies behind the origin.
  if (hit < 0 || hit > maxDistance) return false;
  distance = hit;
  normal = (oc + direction * hit).normalized();
  return true;
}

void SphereCollider::AppendTriangles(std::vector<Vector3>& vertices,
                                     std::vector<int>& indices) const {
  AppendRoundShape(shapeToWorld(), _radius, 0, 1, vertices, indices);
}

}  // namespace engine
