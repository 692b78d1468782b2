#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/rendering/Mesh.h"

namespace engine {

// Simpler versions of meshes for drawing them far away. Level l merges a mesh's vertices on a
// grid of cells `cellAtLevel1` * 2^(l-1) metres wide, but never wider than a quarter of the
// mesh's thinnest side (vertex clustering): a far building keeps its outline in a fraction of its
// triangles. Levels are made on first use and dropped when not drawn for a while; a level that
// would save too little is the finer one again.
class MeshLods {
 public:
  static constexpr int kLevels = 6;  // 0 is the mesh itself

  // `mesh` with its vertices merged on a grid of `cell` metres. Flat shaded, as the game's
  // models are; colours and uvs are kept per corner; triangles that collapse or turn over are
  // dropped. Sub-meshes keep their order.
  static Mesh Simplify(const Mesh& mesh, float cell);

  // The mesh to draw at `level` (clamped to the levels there are); the mesh itself at level 0,
  // and for meshes whose contents changed lately (rebuilt every frame, say).
  const std::shared_ptr<const Mesh>& Level(const std::shared_ptr<const Mesh>& mesh, int level,
                                           float cellAtLevel1, std::int64_t frame);
  // Drops the levels of meshes that died or were not drawn far away for a while.
  void Sweep(std::int64_t frame);

 private:
  struct Chain {
    std::weak_ptr<const Mesh> owner;
    std::uint32_t version = 0;
    std::int64_t changedAt = 0;                   // the frame its version was first seen
    float cell = 0;                               // what level 1 was made with
    std::shared_ptr<const Mesh> levels[kLevels];  // empty: the finer one is drawn
    bool built[kLevels] = {};
    std::int64_t lastUsed = 0;
  };

  std::unordered_map<const Mesh*, Chain> _chains;
};

}  // namespace engine
