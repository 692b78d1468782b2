/*
 * Declares a collider described by a centre and radius in the object's local space. Both are read
 * freely but changed through setters, because the shape built from them has to follow.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; a non-uniform scale takes its largest axis, as in the common engines.
class SphereCollider : public Collider {
  FLAGFALL_REFLECT(SphereCollider, engine::Collider, _center, _radius)

 public:
  Vector3 center() const { return _center; }
  float radius() const { return _radius; }
  void SetCenter(const Vector3& center);
  void SetRadius(float radius);

  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
  bool exactRays() const override { return true; }
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
               Vector3& normal) const override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
  Vector3 shapeCenter() const override { return _center; }

 private:
  Vector3 _center = Vector3::zero();
  // Before scaling. CreateShape and Raycast drop the sign, so -0.5 collides like 0.5.
  float _radius = 0.5f;
};

}  // namespace engine
