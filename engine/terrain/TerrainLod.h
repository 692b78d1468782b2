#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/terrain/TerrainPatch.h"

namespace engine {

class Terrain;

// Which patches a view of a terrain draws. A quadtree over the grid: every node is a patch of
// the same number of quads, so a node twice the size uses every second sample. A node is split
// while the eye is near enough for its coarser surface to show: the finest patches (one quad a
// cell) reach out to the full-detail distance, and beyond it the step grows with the distance.
// The edge steps come from the chosen neighbours, so the patches meet without cracks; patches
// far from the eye are few and large, so the terrain costs few draws.
class TerrainLod {
 public:
  struct Patch {
    TerrainPatch patch;
    Bounds bounds;      // in the terrain's frame
    std::uint64_t key;  // the node and its edge steps: the same key, the same triangles
  };

  // Takes the terrain's grid and heights; again whenever they change. `quadsPerPatch` is
  // rounded down to a power of two and to the grid.
  void Build(const Terrain& terrain, int quadsPerPatch);
  bool empty() const { return _levels == 0; }

  // The patches covering the whole terrain for an eye at `eye` in the terrain's frame.
  const std::vector<Patch>& Select(const Vector3& eye, float fullDetailDistance);

 private:
  void Visit(int level, int x, int z, const Vector3& eye, float fullDetailDistance);
  int StepAt(int gx, int gz) const;

  int _levels = 0;      // node levels: 0 the root, _levels - 1 the finest
  int _patchQuads = 1;  // quads per side of every patch
  int _rootCells = 0;   // cells per side of the grid
  float _cellMetres = 1;
  std::vector<std::vector<Bounds>> _bounds;  // per level, row by row
  std::vector<int> _stepGrid;                // the chosen step over the finest nodes' grid
  std::vector<Patch> _patches;
};

}  // namespace engine
