#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box: a centre and half its size. Plain aggregate Bounds{center, extents};
// FromCenterSize and FromMinMax read better at call sites.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  static constexpr Bounds FromCenterSize(const Vector3& center, const Vector3& size) {
    return {center, size * 0.5f};
  }
  static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& min, const Vector3& max) { *this = FromMinMax(min, max); }

  // Points on the surface are inside.
  bool Contains(const Vector3& point) const;
  // Grows to include the point or the other box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Grows the size by `amount` on every axis.
  void Expand(float amount);
  // Boxes that touch intersect.
  bool Intersects(const Bounds& other) const;
  // The point itself when it is inside.
  Vector3 ClosestPoint(const Vector3& point) const;
  // 0 inside.
  float SqrDistance(const Vector3& point) const;
};

}  // namespace engine
