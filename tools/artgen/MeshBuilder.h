#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Json.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Flat-shaded low-poly meshes from boxes, prisms, cones and rough balls, each face in one
// vertex colour. Every face has its own vertices so the lighting shows crisp facets, which is
// the look of the game's art.
class MeshBuilder {
 public:
  // Shapes added after this are turned by `eulerDegrees` about `pivot` (an arm at an angle);
  // Straight() goes back to untouched shapes.
  MeshBuilder& Turn(const Vector3& pivot, const Vector3& eulerDegrees);
  MeshBuilder& Straight();
  // An axis-aligned box around `center`.
  MeshBuilder& Box(const Vector3& center, const Vector3& size, Color32 color);
  // A box whose top face is `top` (x, z) wide instead of `size` (a wedge or a tapered block).
  MeshBuilder& Tapered(const Vector3& center, const Vector3& size, float topX, float topZ,
                       Color32 color);
  // A prism of `sides` faces around an axis (0 x, 1 y, 2 z) through `center`.
  MeshBuilder& Cylinder(const Vector3& center, float radius, float length, int sides, int axis,
                        Color32 color);
  // A cone standing on `base` along +y.
  MeshBuilder& Cone(const Vector3& base, float radius, float height, int sides, Color32 color);
  // A faceted ball; `roughness` pushes vertices in and out (rocks) from a fixed seed.
  MeshBuilder& Ball(const Vector3& center, const Vector3& radii, int rings, int segments,
                    Color32 color, float roughness = 0, std::uint32_t seed = 1);
  // A rectangle in the x-y plane seen from both sides (flags, decals turned by the object).
  MeshBuilder& Panel(const Vector3& center, float width, float height, Color32 color);

  std::size_t vertexCount() const { return _vertices.size(); }
  // The "*.mesh.json" form the engine's mesh loader reads.
  Json ToJson() const;

 private:
  void Face(const std::vector<Vector3>& corners, const Vector3& outward, Color32 color);

  Vector3 _pivot = Vector3::zero();
  Quaternion _turn = Quaternion::identity();
  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Color32> _colors;
  std::vector<std::uint32_t> _triangles;
};

}  // namespace engine
