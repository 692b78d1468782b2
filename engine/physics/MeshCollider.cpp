/*
 * Turns a list of vertices and indices into a static Bullet triangle mesh, or reports why it
 * cannot. The same check guards setting the data, building the shape and listing the triangles.
 * The build works on scaled copies held in members, which Bullet reads in place, while the listing
 * goes back to the original data and the object's matrix.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/scene/World.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

// The order of the tests matters: the area test looks vertices up by index, so the indices must
// have passed first. One triangle with area is enough.
std::string MeshCollider::Problem() const {
  if (_triangles.empty() || _triangles.size() % 3 != 0)
    return "needs at least one triangle (three indices each), has " +
           std::to_string(_triangles.size()) + " indices";
  for (const Vector3& v : _vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      return "has a vertex that is not a finite number";
  for (int index : _triangles)
    if (index < 0 || static_cast<std::size_t>(index) >= _vertices.size())
      return "has the index " + std::to_string(index) + " for " + std::to_string(_vertices.size()) +
             " vertices";
  for (std::size_t t = 0; t < _triangles.size(); t += 3) {
    const Vector3 a = _vertices[_triangles[t]];
    if (Vector3::Cross(_vertices[_triangles[t + 1]] - a, _vertices[_triangles[t + 2]] - a)
            .sqrMagnitude() > 1e-12f)
      return {};
  }
  return "has no triangle with any area";
}

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  _vertices = std::move(vertices);
  _triangles = std::move(triangles);
  ShapeChanged();
  if (const std::string problem = Problem(); !problem.empty()) {
    world().log().Error("MeshCollider on '{}' {}; the collider is disabled", gameObject().Path(),
                        problem);
    // The rejected data stays stored, and a later good mesh does not enable the collider again
    // from here.
    SetEnabled(false);
    return false;
  }
  return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) {
  std::string problem = Problem();
  if (problem.empty()) {
    _scaledVertices.clear();
    for (const Vector3& v : _vertices)
      _scaledVertices.insert(_scaledVertices.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
    _usedTriangles.clear();
    for (std::size_t t = 0; t < _triangles.size(); t += 3) {
      const Vector3 a = Vector3::Scale(_vertices[_triangles[t]], scale);
      const Vector3 b = Vector3::Scale(_vertices[_triangles[t + 1]], scale);
      const Vector3 c = Vector3::Scale(_vertices[_triangles[t + 2]], scale);
      // Slivers without area make Bullet's tree and normals misbehave; leave them out.
      if (Vector3::Cross(b - a, c - a).sqrMagnitude() > 1e-12f)
        _usedTriangles.insert(_usedTriangles.end(),
                              {_triangles[t], _triangles[t + 1], _triangles[t + 2]});
    }
    // Scale can flatten a mesh that passed Problem(): a right triangle with legs of 0.01 has a
    // squared cross product of 1e-8, but at scale 0.05 it is 6.25e-14, below the threshold.
    if (_usedTriangles.empty()) problem = "has no triangle with any area";
  }
  if (!problem.empty()) {
    world().log().Error("MeshCollider on '{}' {}; the collider is disabled", gameObject().Path(),
                        problem);
    return nullptr;
  }
  // Bullet keeps pointers to these buffers and copies neither, so both vectors and _meshData must
  // stay alive and unchanged while the shape is in use.
  _meshData = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(_usedTriangles.size() / 3), _usedTriangles.data(), 3 * int(sizeof(int)),
      static_cast<int>(_vertices.size()), _scaledVertices.data(), 3 * int(sizeof(float)));
  return std::make_unique<btBvhTriangleMeshShape>(_meshData.get(), true);
}

void MeshCollider::AppendTriangles(std::vector<Vector3>& vertices,
                                   std::vector<int>& indices) const {
  if (!Problem().empty()) return;
  const Matrix4x4& toWorld = transform().localToWorldMatrix();
  const int base = static_cast<int>(vertices.size());
  // The matrix brings the scale in, so the unscaled vertices are the right ones; _scaledVertices
  // would apply it twice.
  for (const Vector3& v : _vertices)
    vertices.push_back(toWorld.MultiplyPoint3x4(v));
  for (int index : _triangles)
    indices.push_back(base + index);
}

}  // namespace engine
