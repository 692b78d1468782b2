/*
 * Measures, limits and moves 2D vectors. Comparisons work on squared lengths where possible, and
 * square roots are taken once a division or a real length is needed. Lerp clamps t before calling
 * the inline unclamped form, and SmoothDamp uses ClampMagnitude to limit its speed.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

float& Vector2::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    default:
      throw std::out_of_range("Vector2 index out of range");
  }
}

float Vector2::operator[](int index) const {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    default:
      throw std::out_of_range("Vector2 index out of range");
  }
}

float Vector2::magnitude() const {
  return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? *this / m : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
  return (a - b).magnitude();
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can take the cosine slightly outside acos's domain.
  const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // The sign comes from the z part of the 3D cross product: right to up gives 1, hence +90.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 toTarget = target - current;
  const float sqrDistance = toTarget.sqrMagnitude();
  // The zero test must stand alone, since a negative delta skips the second test and would reach
  // the division. A negative delta moves away from the target.
  if (sqrDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
  // Expects a unit normal: (1, -1) against (0, 1) becomes (1, 1).
  return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  const float sqr = v.sqrMagnitude();
  // A zero vector also returns here, before the division.
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x): x = 1 gives 1 / 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector2 clampedTarget = current - change;
  const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector2 output = clampedTarget + (change + temp) * decay;
  // A positive dot product means output has passed the target, so it snaps there and stops.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    currentVelocity = zero();
  }
  return output;
}

}  // namespace engine
