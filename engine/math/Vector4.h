/*
 * Defines a four-float value type whose simple arithmetic is constexpr and inline, while
 * operations that need a square root or can throw are only declared. The compound operators are
 * declared in the struct but defined at the end, because they are written in terms of the free
 * binary operators that follow it. The components are treated alike: no operation here divides by
 * w or leaves it out of a sum.
 */
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A 4D vector: homogeneous points, shader parameters. Plain aggregate: Vector4{x, y, z, w}.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  // A point (w = 1) or a direction (w = 0) in homogeneous coordinates.
  static constexpr Vector4 Point(const Vector3& p) { return {p.x, p.y, p.z, 1.0f}; }
  // With w = 0 a direction added to a point keeps w = 1, and the difference of two points is again
  // a direction.
  static constexpr Vector4 Direction(const Vector3& d) { return {d.x, d.y, d.z, 0.0f}; }

  // Throws std::out_of_range for an index outside 0..3.
  float& operator[](int index);
  float operator[](int index) const;

  // Drops w without dividing by it, so a projected point must be divided by w first.
  constexpr Vector3 xyz() const { return {x, y, z}; }
  // Includes w: Point({0, 0, 0}) has length 1, not 0. Between two points w cancels, so Distance is
  // then the ordinary 3D distance.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const;
  Vector4 normalized() const;
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b);
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
  // Values of t outside 0..1 extrapolate: from 2 to 6, t = 1.5 gives 8.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static Vector4 Min(const Vector4& a, const Vector4& b);
  static Vector4 Max(const Vector4& a, const Vector4& b);

  constexpr Vector4& operator+=(const Vector4& o);
  constexpr Vector4& operator-=(const Vector4& o);
  constexpr Vector4& operator*=(float s);
  constexpr Vector4& operator/=(float s);
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) {
  return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(const Vector4& a, float s) {
  return {a.x * s, a.y * s, a.z * s, a.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& a) {
  return a * s;
}
constexpr Vector4 operator/(const Vector4& a, float s) {
  return {a.x / s, a.y / s, a.z / s, a.w / s};
}
// Approximate, as in the common engines: closer than 1e-5.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
  // Compares squared lengths to save the root. A difference of 5e-6 in x squares to 2.5e-11 and
  // counts as equal; 2e-5 squares to 4e-10 and does not. NaN components make it false. Equality is
  // not transitive, so it does not suit hashing or ordered keys.
  return (a - b).sqrMagnitude() < 9.99999944e-11f;
}

// The whole sum is computed before the assignment, so `o` may be this same vector.
constexpr Vector4& Vector4::operator+=(const Vector4& o) {
  return *this = *this + o;
}
constexpr Vector4& Vector4::operator-=(const Vector4& o) {
  return *this = *this - o;
}
constexpr Vector4& Vector4::operator*=(float s) {
  return *this = *this * s;
}
constexpr Vector4& Vector4::operator/=(float s) {
  return *this = *this / s;
}

}  // namespace engine
