/*
 * Supplies the Vector4 operations that need a square root, a range check or a library helper, on
 * top of the constexpr arithmetic in the header. Lengths come from sqrMagnitude, so w counts in
 * them like x, y and z, and Lerp clamps t before it hands over to LerpUnclamped.
 */
#include "engine/math/Vector4.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

float& Vector4::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    case 3:
      return w;
    default:
      throw std::out_of_range("Vector4 index out of range");
  }
}

float Vector4::operator[](int index) const {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    case 3:
      return w;
    default:
      throw std::out_of_range("Vector4 index out of range");
  }
}

float Vector4::magnitude() const {
  return std::sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const {
  const float m = magnitude();
  // A length of 1e-5 or less, or NaN, gives the zero vector rather than a division by it.
  return m > 1e-5f ? *this / m : zero();
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
  return (a - b).magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target,
                             float maxDistanceDelta) {
  const Vector4 toTarget = target - current;
  const float sqrDistance = toTarget.sqrMagnitude();
  // The zero test avoids 0 / 0 below. The sign test is needed because squaring hides a negative
  // delta, which moves away from the target. From the origin towards (3, 0, 0, 4), a delta of 2
  // gives (1.2, 0, 0, 1.6), and 5 or more gives the target itself.
  if (sqrDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

}  // namespace engine
