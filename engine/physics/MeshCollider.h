#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

// A static triangle mesh (scenery, buildings), given as vertices in the object's frame and
// three indices per triangle. Bad data (no triangles, an index out of range, a vertex that is
// not a number, no area at all) is logged with the object's path and disables the collider.
class MeshCollider : public Collider {
  FLAGFALL_REFLECT(MeshCollider, engine::Collider, _vertices, _triangles)

 public:
  MeshCollider();
  ~MeshCollider() override;

  const std::vector<Vector3>& vertices() const { return _vertices; }
  const std::vector<int>& triangles() const { return _triangles; }
  // Returns false (and disables the collider) when the data cannot make a mesh.
  bool SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
  bool staticOnly() const override { return true; }

 private:
  // Empty when the data is good; otherwise what is wrong with it.
  std::string Problem() const;

  std::vector<Vector3> _vertices;
  std::vector<int> _triangles;
  // What the Bullet shape reads: the scaled vertices and the triangles with area.
  std::vector<float> _scaledVertices;
  std::vector<int> _usedTriangles;
  std::unique_ptr<btTriangleIndexVertexArray> _meshData;
};

}  // namespace engine
