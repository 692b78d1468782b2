#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half-line from an origin. The direction is always normalised (a zero direction stays zero).
class Ray {
 public:
  Ray() = default;
  Ray(const Vector3& origin, const Vector3& direction);

  const Vector3& origin() const { return _origin; }
  const Vector3& direction() const { return _direction; }
  void SetOrigin(const Vector3& origin) { _origin = origin; }
  void SetDirection(const Vector3& direction);

  Vector3 GetPoint(float distance) const;

 private:
  Vector3 _origin;
  Vector3 _direction = Vector3::forward();
};

}  // namespace engine
