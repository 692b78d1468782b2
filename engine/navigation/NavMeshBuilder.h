#pragma once

#include "engine/navigation/NavMeshBuildInput.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

// Bakes triangles into a tiled Detour mesh with Recast. Tiles are independent, so they are
// baked on several threads; each lands in its own slot, which keeps the result the same bytes
// whatever the thread count.
class NavMeshBuilder {
 public:
  // Throws NavMeshBuildError for empty or malformed geometry and bad settings.
  static NavMeshData Build(const NavMeshBuildInput& input);
};

}  // namespace engine
