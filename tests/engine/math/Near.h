/*
 * Tolerant comparisons for vectors and rotations that print both values when they fail, shared by
 * the math tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Lives in the `engine` namespace, like the type, so that GoogleTest's printing can find it.
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
  return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

// Compares axis by axis, not by distance. A NaN makes its comparison false and so counts as a
// failure.
inline testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
      std::fabs(a.z - b.z) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << a << " is not within " << tolerance << " of " << b;
}

// The same rotation (q and -q are the same), within `degrees`.
inline testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b,
                                             float degrees = 0.01f) {
  // Normalizing drops any difference in length, and the absolute value makes q and -q agree.
  const float dot = std::fabs(Quaternion::Dot(a.normalized(), b.normalized()));
  // Rounding can lift the dot above 1, where `acos` is NaN, hence the cap. The dot is the cosine
  // of half the angle, so it is doubled, then turned into degrees.
  const float angle = 2.0f * std::acos(std::fmin(dot, 1.0f)) * 57.2957795f;
  if (angle <= degrees) return testing::AssertionSuccess();
  return testing::AssertionFailure() << a << " and " << b << " differ by " << angle << " degrees";
}

}  // namespace engine
