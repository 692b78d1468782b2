/*
 * Normalises the direction in both the constructor and SetDirection, so GetPoint's parameter is a
 * true distance along the ray.
 */
#include "engine/math/Ray.h"

namespace engine {

Ray::Ray(const Vector3& origin, const Vector3& direction)
    : _origin(origin), _direction(direction.normalized()) {}

void Ray::SetDirection(const Vector3& direction) {
  _direction = direction.normalized();
}

Vector3 Ray::GetPoint(float distance) const {
  return _origin + _direction * distance;
}

}  // namespace engine
