#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion. Plain aggregate; a default Quaternion is the identity.
// Angles are in degrees. Euler angles apply z, then x, then y: Euler(x, y, z) ==
// AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Each angle in [0, 360). At the poles (pitch of +-90) z is 0 and y carries the yaw.
  Vector3 eulerAngles() const;

  // Identity for a zero axis.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Angle in [0, 360]; the axis is x for (near) identity.
  void ToAngleAxis(float& degrees, Vector3& axis) const;
  // A rotation whose forward is `forward` and whose up leans towards `up`. Identity for a zero
  // forward; when forward is parallel to up it is the shortest turn from z to forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // The shortest rotation taking the direction `from` to `to`. Opposite directions turn 180
  // degrees about the world up where possible (a yaw), otherwise about x.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // The shortest way round; t is clamped to [0, 1] except in the Unclamped forms.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns by at most maxDegreesDelta (away from `to` if negative); returns `to` itself once
  // within reach.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                  float maxDegreesDelta);
  // Angle in degrees, 0..180, between two rotations; 0 for nearly equal ones.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Inverse(const Quaternion& q);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Identity for a zero quaternion.
  static Quaternion Normalize(const Quaternion& q);
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
};

// a * b applies b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}

constexpr Quaternion& operator*=(Quaternion& a, const Quaternion& b) {
  return a = a * b;
}

// Approximate, as in the common engines: dot > 1 - 1e-6. q and -q compare unequal.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}

}  // namespace engine
