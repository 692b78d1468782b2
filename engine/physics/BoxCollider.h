/*
 * Declares the box collider: two reflected fields, setters that go through ShapeChanged(), and
 * overrides through which Collider gets the Bullet shape, its centre, exact rays and triangles.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's frame.
class BoxCollider : public Collider {
  FLAGFALL_REFLECT(BoxCollider, engine::Collider, _center, _size)

 public:
  Vector3 center() const { return _center; }
  Vector3 size() const { return _size; }
  void SetCenter(const Vector3& center);
  void SetSize(const Vector3& size);

  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
  bool exactRays() const override { return true; }
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
               Vector3& normal) const override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
  // CreateShape builds the box around its own origin, so the offset has to come from here.
  Vector3 shapeCenter() const override { return _center; }

 private:
  Vector3 _center = Vector3::zero();
  // Full edge lengths before the object's scale, halved wherever they are used.
  Vector3 _size = Vector3::one();
};

}  // namespace engine
