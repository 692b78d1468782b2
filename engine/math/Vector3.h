#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A 3D vector or point. Left-handed: x right, y up, z forward; metres. Plain aggregate:
// Vector3{x, y, z}, and Vector3{x, y} leaves z at 0.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // Throws std::out_of_range for an index other than 0, 1 or 2.
  float& operator[](int index);
  float operator[](int index) const;

  constexpr Vector2 xy() const { return {x, y}; }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const;
  // Zero for a vector too short to normalise (magnitude <= 1e-5).
  Vector3 normalized() const;
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // Cross(right, up) == forward.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b);
  // Unsigned angle in degrees, 0..180; 0 if either vector is zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Angle in degrees, positive when the turn from `from` to `to` is clockwise looking along
  // `axis` (SignedAngle(forward, right, up) == 90).
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Spherical interpolation of direction, linear interpolation of length.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // Turns the direction by at most maxRadiansDelta and changes the length by at most
  // maxMagnitudeDelta.
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta);
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);

  constexpr Vector3& operator+=(const Vector3& o);
  constexpr Vector3& operator-=(const Vector3& o);
  constexpr Vector3& operator*=(float s);
  constexpr Vector3& operator/=(float s);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& a) {
  return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(const Vector3& a, float s) {
  return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator*(float s, const Vector3& a) {
  return {a.x * s, a.y * s, a.z * s};
}
constexpr Vector3 operator/(const Vector3& a, float s) {
  return {a.x / s, a.y / s, a.z / s};
}
// Approximate, as in the common engines: closer than 1e-5.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  return (a - b).sqrMagnitude() < 9.99999944e-11f;
}

constexpr Vector3& Vector3::operator+=(const Vector3& o) {
  return *this = *this + o;
}
constexpr Vector3& Vector3::operator-=(const Vector3& o) {
  return *this = *this - o;
}
constexpr Vector3& Vector3::operator*=(float s) {
  return *this = *this * s;
}
constexpr Vector3& Vector3::operator/=(float s) {
  return *this = *this / s;
}

}  // namespace engine
