#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// What a camera can see: the six planes of its view-projection and, when given, a draw
// distance from the eye beyond which nothing is drawn (where the fog has swallowed
// everything). The tests are conservative: a box is dropped only when it lies wholly outside.
class Frustum {
 public:
  Frustum() = default;
  // `drawDistance` 0 or less: no limit beyond the far plane.
  Frustum(const Matrix4x4& viewProjection, const Vector3& eye, float drawDistance);

  // Whether a box given in an object's own frame may show, once placed by `model`.
  bool Sees(const Matrix4x4& model, const Bounds& local) const;
  // The same for a box already in the world.
  bool Sees(const Bounds& world) const;
  const Vector3& eye() const { return _eye; }

  // The axis-aligned box around `local` once placed by `model`.
  static Bounds WorldBounds(const Matrix4x4& model, const Bounds& local);

 private:
  float _planes[6][4] = {};
  Vector3 _eye;
  float _drawDistance = 0;
};

}  // namespace engine
