#pragma once

#include <array>

namespace engine {

// A square piece of a terrain's grid drawn at one level of detail: `cells` cells from sample
// (x0, z0), using every `step`-th sample. Along each edge (-z, +x, +z, -x) only every
// `edgeSteps[i]`-th sample is kept: the coarser step of the two pieces the edge divides, so
// that both meet at the same vertices and no crack opens between levels. Steps are powers of
// two that divide `cells`, and no edge step is finer than `step`.
struct TerrainPatch {
  enum Edge { kSouth, kEast, kNorth, kWest };  // -z, +x, +z, -x

  int x0 = 0, z0 = 0;
  int cells = 1;
  int step = 1;
  std::array<int, 4> edgeSteps{1, 1, 1, 1};
};

}  // namespace engine
