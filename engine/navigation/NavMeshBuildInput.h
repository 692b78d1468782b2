#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

// The world-space triangles a navigation mesh is baked from. Triangles are walkable from either
// side when flat enough, so the winding of the source does not matter.
struct NavMeshBuildInput {
  // Navigation areas 0..15 (their bits make the area masks of queries); this one is never walked.
  static constexpr std::uint8_t kNotWalkable = 255;
  static constexpr int kAreaCount = 16;

  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle
  // One per triangle, or empty for area 0 everywhere.
  std::vector<std::uint8_t> areas;
  NavMeshBuildSettings settings;
};

}  // namespace engine
