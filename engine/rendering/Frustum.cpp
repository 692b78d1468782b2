#include "engine/rendering/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4x4& m, const Vector3& eye, float drawDistance)
    : _eye(eye), _drawDistance(drawDistance) {
  // Gribb and Hartmann: rows of the view-projection added and subtracted.
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) {
      float* p = _planes[i * 2 + s];
      const float sign = s ? -1.0f : 1.0f;
      for (int c = 0; c < 4; ++c)
        p[c] = m(3, c) + sign * m(i, c);
      const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      for (int c = 0; c < 4; ++c)
        p[c] /= length > 0 ? length : 1;
    }
}

Bounds Frustum::WorldBounds(const Matrix4x4& model, const Bounds& local) {
  // The centre moves with the matrix; each world half-size sums the local ones the matrix's
  // rows carry into that axis.
  const Vector3 c = model.MultiplyPoint3x4(local.center);
  const Vector3 e = local.extents;
  Vector3 extents;
  for (int row = 0; row < 3; ++row)
    extents[row] = std::abs(model(row, 0)) * e.x + std::abs(model(row, 1)) * e.y +
                   std::abs(model(row, 2)) * e.z;
  return {c, extents};
}

bool Frustum::Sees(const Matrix4x4& model, const Bounds& local) const {
  return Sees(WorldBounds(model, local));
}

bool Frustum::Sees(const Bounds& b) const {
  if (_drawDistance > 0 && b.SqrDistance(_eye) > _drawDistance * _drawDistance) return false;
  const Vector3& c = b.center;
  const Vector3& e = b.extents;
  for (const auto& p : _planes) {
    const float reach = std::abs(p[0]) * e.x + std::abs(p[1]) * e.y + std::abs(p[2]) * e.z;
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -reach) return false;
  }
  return true;
}

}  // namespace engine
