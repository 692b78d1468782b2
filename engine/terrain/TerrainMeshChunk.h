#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// One square piece of a terrain's surface for the renderer, in the terrain's own frame.
// Triangles (three indices each) are wound so that Cross(b - a, c - a) points up; uvs run from
// 0 to 1 across the whole terrain.
struct TerrainMeshChunk {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;
  Bounds bounds;
};

}  // namespace engine
