/*
 * Measures, projects, turns and moves 3D vectors. SlerpUnclamped and RotateTowards treat length
 * and direction separately: they turn a unit vector with RotateAbout and then scale it. Both fall
 * back to straight-line movement when a direction is missing or the inputs are nearly parallel,
 * and take an axis from AnyPerpendicular when they are opposite.
 */
#include "engine/math/Vector3.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-5f;

// Rodrigues' rotation of v about a unit axis.
Vector3 RotateAbout(const Vector3& v, const Vector3& axis, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // The part of v along the axis is kept and the rest turns around it. A non-unit axis would
  // distort the result.
  return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// Some unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(const Vector3& n) {
  // Uses two components whose squares sum to at least about half, so the square root is never near
  // zero. For (0, 0, 1) the result is (0, -1, 0).
  if (std::fabs(n.z) > 0.70710678f) {
    const float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
    return {0.0f, -n.z * k, n.y * k};
  }
  const float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
  return {-n.y * k, n.x * k, 0.0f};
}

float ClampedMove(float from, float to, float maxDelta) {
  const float delta = to - from;
  // Stops at the goal: from 5 to 2 with maxDelta 1 gives 4. A negative maxDelta moves away from
  // it.
  return delta > 0.0f ? from + Mathf::Min(delta, maxDelta) : from - Mathf::Min(-delta, maxDelta);
}

}  // namespace

float& Vector3::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    default:
      throw std::out_of_range("Vector3 index out of range");
  }
}

float Vector3::operator[](int index) const {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    default:
      throw std::out_of_range("Vector3 index out of range");
  }
}

float Vector3::magnitude() const {
  return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
  const float m = magnitude();
  return m > kEpsilon ? *this / m : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
  return (a - b).magnitude();
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // The cross product points along the turn's axis, so its side relative to the given axis decides
  // the sign.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float aLength = a.magnitude();
  const float bLength = b.magnitude();
  // A vector this short has no usable direction to turn from or towards.
  if (aLength < kEpsilon || bLength < kEpsilon) return LerpUnclamped(a, b, t);
  const float length = Mathf::LerpUnclamped(aLength, bLength, t);
  const Vector3 aUnit = a / aLength;
  const float dot = Dot(a, b) / (aLength * bLength);
  if (dot > 1.0f - kEpsilon) return LerpUnclamped(a, b, t);
  // Opposite vectors have no unique plane of rotation, so any perpendicular axis serves for the
  // half turn.
  if (dot < -1.0f + kEpsilon)
    return RotateAbout(aUnit, AnyPerpendicular(aUnit), Mathf::PI * t) * length;
  const Vector3 axis = Cross(a, b).normalized();
  // Halfway from (2, 0, 0) to (0, 4, 0) turns 45 degrees at length 3, giving about (2.12, 2.12,
  // 0).
  return RotateAbout(aUnit, axis, std::acos(dot) * t) * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float sqrDistance = toTarget.sqrMagnitude();
  if (sqrDistance == 0.0f ||
      (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  const float currentLength = current.magnitude();
  const float targetLength = target.magnitude();
  if (currentLength <= kEpsilon || targetLength <= kEpsilon)
    return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 currentUnit = current / currentLength;
  const float dot = Dot(currentUnit, target / targetLength);
  // The cross product is too small here to give a reliable axis, and only the length is left to
  // adjust.
  if (dot > 1.0f - kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
  // Length has its own limit, so it can reach the target before or after the direction does.
  const float length = ClampedMove(currentLength, targetLength, maxMagnitudeDelta);
  if (dot < -1.0f + kEpsilon)
    return RotateAbout(currentUnit, AnyPerpendicular(currentUnit), maxRadiansDelta) * length;
  const float angle = std::acos(dot);
  const Vector3 axis = Cross(current, target).normalized();
  // The minimum stops the turn at the target; a negative maxRadiansDelta turns away from it.
  return RotateAbout(currentUnit, axis, Mathf::Min(maxRadiansDelta, angle)) * length;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  const float sqr = onNormal.sqrMagnitude();
  // With a near-zero normal the projection is zero, so ProjectOnPlane returns v unchanged.
  if (sqr < 1e-30f) return zero();
  // Dividing by the squared length allows a normal of any length: (3, 4, 0) on (2, 0, 0) gives 6 /
  // 4 * 2 = 3 along x.
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
  return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  const float sqr = v.sqrMagnitude();
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  // Written as a negation so that NaN also returns early, with the velocity untouched.
  if (!(deltaTime > 0.0f)) return current;
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limiting the remaining distance is what limits the speed; the step then aims at clampedTarget,
  // which may be nearer than the real target.
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 clampedTarget = current - change;
  // Must be computed before currentVelocity is overwritten, as both the new velocity and the
  // output depend on the old one.
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = clampedTarget + (change + temp) * decay;
  // Never overshoot the real target.
  if (Dot(target - current, output - target) > 0.0f) {
    output = target;
    // Leftover velocity would carry the next call past the target.
    currentVelocity = zero();
  }
  return output;
}

}  // namespace engine
