#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Assets;

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// Triangles with per-vertex positions, normals, uvs and colours. Front faces wind clockwise
// seen from the front. Sub-meshes are index ranges drawn with the renderer's matching material;
// none means one range over every index. Change the arrays, then call MarkChanged so the GPU
// copy is rebuilt.
class Mesh {
 public:
  struct SubMesh {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color32> colors;  // empty: white
  std::vector<std::uint32_t> triangles;
  std::vector<SubMesh> subMeshes;

  std::size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
  SubMesh GetSubMesh(std::size_t index) const;
  const Bounds& bounds() const { return _bounds; }
  std::uint32_t version() const { return _version; }

  void RecalculateNormals();
  void RecalculateBounds();
  // Recomputes the bounds and tells the renderer to upload again.
  void MarkChanged();
  // Throws std::invalid_argument when the arrays disagree or an index is out of range.
  void Validate() const;

  static Mesh CreatePrimitive(PrimitiveType type);
  // A grid of (resolution+1)^2 vertices over size.x by size.z metres, lowest corner at the
  // origin, with heights from `heights` (row-major, z rows of x) times size.y.
  static Mesh CreateHeightfield(const std::vector<float>& heights, int resolution,
                                const Vector3& size);

  // A mesh asset "*.mesh.json": {"primitive": "sphere"}, {"heightfield": {...}} or explicit
  // arrays "vertices", "normals", "uv", "colors", "triangles", "subMeshes". Throws LoadError
  // naming the file.
  static std::shared_ptr<Mesh> Load(Assets& assets, const std::string& assetPath);

 private:
  Bounds _bounds;
  std::uint32_t _version = 0;
};

}  // namespace engine
