#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one axis of the object (direction 0 x, 1 y, 2 z); `height` counts both caps
// and is never less than the diameter.
class CapsuleCollider : public Collider {
  FLAGFALL_REFLECT(CapsuleCollider, engine::Collider, _center, _radius, _height, _direction)

 public:
  Vector3 center() const { return _center; }
  float radius() const { return _radius; }
  float height() const { return _height; }
  int direction() const { return _direction; }
  void SetCenter(const Vector3& center);
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(int axis);

  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
  bool exactRays() const override { return true; }
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
               Vector3& normal) const override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
  Vector3 shapeCenter() const override { return _center; }

 private:
  // Radius and half the distance between the cap centres, at this scale.
  void ScaledDimensions(const Vector3& scale, float& radius, float& halfSegment) const;

  Vector3 _center = Vector3::zero();
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
