/*
 * Holds a pair of floats with constexpr arithmetic defined inline, while longer operations such as
 * angles and damping are only declared. The static functions return new values and leave their
 * by-value arguments alone; Normalize and the compound assignments change the vector in place.
 * Compound assignments are built on the free binary operators, so their definitions follow those
 * operators.
 */
#pragma once

namespace engine {

// A 2D vector or point (UI, touch, texture coordinates). Plain aggregate: Vector2{x, y}.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // Throws std::out_of_range for an index other than 0 or 1.
  float& operator[](int index);
  float operator[](int index) const;

  // Enough for comparing lengths without a square root; components beyond about 1.8e19 overflow to
  // infinity.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const;
  // Zero for a vector too short to normalise.
  Vector2 normalized() const;
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  // Unsigned angle in degrees; 0 if either vector is zero.
  static float Angle(Vector2 from, Vector2 to);
  // Positive when `to` is counter-clockwise from `from`.
  static float SignedAngle(Vector2 from, Vector2 to);
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);
  // A t outside 0 to 1 extrapolates: from 2 to 6 with t = 1.5 gives 8.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  static Vector2 Reflect(Vector2 direction, Vector2 normal);
  // Rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  // The caller must keep currentVelocity between calls, because each time step reads it and writes
  // the next value.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime);

  constexpr Vector2& operator+=(Vector2 o);
  constexpr Vector2& operator-=(Vector2 o);
  constexpr Vector2& operator*=(float s);
  constexpr Vector2& operator/=(float s);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
  return {-a.x, -a.y};
}
// Per component, not a dot product: (2, 3) * (4, 5) is (8, 15).
constexpr Vector2 operator*(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
// A zero component in b yields infinity or NaN rather than an error.
constexpr Vector2 operator/(Vector2 a, Vector2 b) {
  return {a.x / b.x, a.y / b.y};
}
constexpr Vector2 operator*(Vector2 a, float s) {
  return {a.x * s, a.y * s};
}
constexpr Vector2 operator*(float s, Vector2 a) {
  return {a.x * s, a.y * s};
}
constexpr Vector2 operator/(Vector2 a, float s) {
  return {a.x / s, a.y / s};
}
// Approximate, as in the common engines: closer than 1e-5.
constexpr bool operator==(Vector2 a, Vector2 b) {
  // Compares squares to avoid a square root. The relation is not transitive: x values of 0, 0.8e-5
  // and 1.6e-5 equal their neighbours, but the two ends differ.
  return (a - b).sqrMagnitude() < 9.99999944e-11f;
}

constexpr Vector2& Vector2::operator+=(Vector2 o) {
  return *this = *this + o;
}
constexpr Vector2& Vector2::operator-=(Vector2 o) {
  return *this = *this - o;
}
constexpr Vector2& Vector2::operator*=(float s) {
  return *this = *this * s;
}
constexpr Vector2& Vector2::operator/=(float s) {
  return *this = *this / s;
}

}  // namespace engine
