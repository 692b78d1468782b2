/*
 * A box given by a centre and a size, turned into a Bullet shape, an analytic ray test and a
 * triangle mesh. The setters store a value and then call ShapeChanged(), so the new value must be
 * in place before that call. CreateShape and Raycast scale the size themselves and take absolute
 * half extents, while AppendTriangles leaves scaling to the object's world matrix.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
  _center = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  _size = size;
  ShapeChanged();
}

// btBoxShape takes half extents and has no place for the centre, which shapeCenter() supplies. A
// mirrored scale is made positive: size 2 at scale -3 gives a half extent of 3.
std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) {
  const Vector3 half = Vector3::Scale(_size, scale) * 0.5f;
  return std::make_unique<btBoxShape>(
      btVector3(std::abs(half.x), std::abs(half.y), std::abs(half.z)));
}

bool BoxCollider::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                          float& distance, Vector3& normal) const {
  // Slabs in the box's own frame.
  const Transform& t = transform();
  // Only the rotation is undone, so lengths along the ray stay world lengths and `near` needs no
  // conversion; the scale goes into `half` instead.
  const Quaternion inverse = Quaternion::Inverse(t.rotation());
  const Vector3 o = inverse * (origin - t.TransformPoint(_center));
  const Vector3 d = inverse * direction;
  const Vector3 half = Vector3::Scale(_size, t.lossyScale()) * 0.5f;
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  const float hs[3] = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
  float near = -std::numeric_limits<float>::infinity();
  float far = std::numeric_limits<float>::infinity();
  int axis = -1;
  for (int a = 0; a < 3; ++a) {
    // A ray parallel to this slab never crosses its planes, and dividing by the direction would
    // blow up; it misses if it starts outside the slab, otherwise the other axes decide.
    if (std::abs(ds[a]) < 1e-12f) {
      if (std::abs(os[a]) > hs[a]) return false;
      continue;
    }
    float t0 = (-hs[a] - os[a]) / ds[a], t1 = (hs[a] - os[a]) / ds[a];
    if (t0 > t1) std::swap(t0, t1);
    // The latest entry is where the ray meets the box, and its axis gives the face. With half
    // extents 1, from x = -5 along +x: t0 = 4, t1 = 6, so the hit is at 4 with normal -x.
    if (t0 > near) {
      near = t0;
      axis = a;
    }
    far = std::min(far, t1);
  }
  // From the centre of that box `near` is -1, so a ray starting inside misses, as does one with
  // the box behind it.
  if (axis < 0 || near > far || near < 0 || near > maxDistance) return false;
  Vector3 local = Vector3::zero();
  (axis == 0 ? local.x : axis == 1 ? local.y : local.z) = ds[axis] > 0 ? -1.0f : 1.0f;
  distance = near;
  normal = t.rotation() * local;
  return true;
}

void BoxCollider::AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  const Matrix4x4& toWorld = transform().localToWorldMatrix();
  const Vector3 h = _size * 0.5f;
  // The lists may already hold other shapes' corners, so the indices are offset by their count. In
  // the loop bits 0, 1 and 2 of `i` pick the side in x, y and z: corner 5 is +x, -y, +z.
  const int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 8; ++i)
    vertices.push_back(toWorld.MultiplyPoint3x4(
        _center + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
  // Two triangles per face, wound clockwise seen from outside (left-handed, as the renderer).
  static constexpr int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6},
                                        {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7},
                                        {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  for (const auto& face : kFaces)
    for (int corner : face)
      indices.push_back(base + corner);
}

}  // namespace engine
