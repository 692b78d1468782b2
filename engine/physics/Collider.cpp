/*
 * Ties a collider to the physics world and builds the coarse outline that round shapes share.
 * Enabling joins the world and disabling leaves it; a change of data in between only sets flags
 * and notifies the world, so the Bullet shape can lag behind the fields for a while. A question
 * about the collider's extent therefore settles that lag first.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <numbers>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

// Drops the verdict of an earlier failed build as well, since new data may succeed. With no
// physics world joined, the flags alone record the change.
void Collider::ShapeChanged() {
  _needsBuild = true;
  _shapeStale = true;
  _broken = false;
  if (_physics) _physics->Invalidate(*this);
}

void Collider::OnEnable() {
  if (auto* physics = world().GetSubsystem<PhysicsWorld>()) physics->Add(*this);
}

void Collider::OnDisable() {
  if (_physics) _physics->Remove(*this);
}

Matrix4x4 Collider::shapeToWorld() const {
  return transform().localToWorldMatrix() * Matrix4x4::Translate(shapeCenter());
}

Bounds Collider::bounds() const {
  if (_physics && _needsBuild) _physics->Sync();  // a collider made this frame has no shape yet
  const Vector3 origin = transform().TransformPoint(shapeCenter());
  if (!_shape || !_registered) return {origin, Vector3::zero()};
  btVector3 min, max;
  // The shape was made at the world scale, so only position and rotation go in here; a matrix with
  // scale would apply it twice.
  _shape->getAabb(bullet::ToBt(origin, transform().rotation()), min, max);
  return Bounds::FromMinMax(bullet::FromBt(min), bullet::FromBt(max));
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
  return bounds().ClosestPoint(position);
}

void Collider::AppendRoundShape(const Matrix4x4& toWorld, float radius, float halfSegment, int axis,
                                std::vector<Vector3>& vertices, std::vector<int>& indices) {
  // Coarse on purpose: navigation baking and debug drawing need the outline, not the curve.
  constexpr int kSegments = 8;
  constexpr int kCapRings = 3;
  struct Ring {
    float along, radius;
  };
  std::vector<Ring> rings;
  for (int i = 0; i <= kCapRings; ++i) {
    const float a = std::numbers::pi_v<float> * 0.5f * float(i) / kCapRings;
    rings.push_back({halfSegment + radius * std::cos(a), radius * std::sin(a)});
  }
  // A sphere (halfSegment 0) starts one ring later, because both halves would otherwise place the
  // same equator: 7 rings, against 8 for a capsule.
  for (int i = halfSegment > 0 ? kCapRings : kCapRings - 1; i >= 0; --i) {
    const float a = std::numbers::pi_v<float> * 0.5f * float(i) / kCapRings;
    rings.push_back({-halfSegment - radius * std::cos(a), radius * std::sin(a)});
  }
  // Each case is a cyclic turn of (along, u, v), which keeps the handedness, so one index order
  // serves all three axes.
  auto place = [axis](float along, float u, float v) {
    if (axis == 0) return Vector3{along, u, v};
    if (axis == 2) return Vector3{u, v, along};
    return Vector3{v, along, u};
  };
  const int base = static_cast<int>(vertices.size());
  for (const Ring& ring : rings)
    for (int s = 0; s < kSegments; ++s) {
      const float a = 2 * std::numbers::pi_v<float> * float(s) / kSegments;
      vertices.push_back(toWorld.MultiplyPoint3x4(
          place(ring.along, ring.radius * std::cos(a), ring.radius * std::sin(a))));
    }
  const int ringCount = static_cast<int>(rings.size());
  for (int r = 0; r + 1 < ringCount; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const int a = base + r * kSegments + s;
      const int b = base + r * kSegments + (s + 1) % kSegments;
      const int c = a + kSegments;
      const int d = b + kSegments;
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
}

}  // namespace engine
