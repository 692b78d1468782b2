#include "engine/terrain/TerrainLod.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/terrain/Terrain.h"

namespace engine {

void TerrainLod::Build(const Terrain& terrain, int quadsPerPatch) {
  _levels = 0;
  _bounds.clear();
  _patches.clear();
  const int n = terrain.resolution();
  if (n < 2) return;
  _rootCells = n - 1;  // a power of two: heightmaps are 2^k + 1 samples a side
  _patchQuads = std::min(int(std::bit_floor(unsigned(std::max(quadsPerPatch, 1)))), _rootCells);
  _levels = std::countr_zero(unsigned(_rootCells / _patchQuads)) + 1;
  const Vector2 cell = terrain.cellSize();
  _cellMetres = std::max(cell.x, cell.y);

  // The finest nodes from their samples, every coarser one from its four children.
  _bounds.resize(std::size_t(_levels));
  const int finest = _levels - 1;
  const int side = 1 << finest;
  auto& leaves = _bounds[std::size_t(finest)];
  leaves.resize(std::size_t(side) * std::size_t(side));
  for (int gz = 0; gz < side; ++gz)
    for (int gx = 0; gx < side; ++gx) {
      float low = 1e30f, high = -1e30f;
      for (int z = gz * _patchQuads; z <= (gz + 1) * _patchQuads; ++z)
        for (int x = gx * _patchQuads; x <= (gx + 1) * _patchQuads; ++x) {
          const float h = terrain.HeightAt(x, z);
          low = std::min(low, h);
          high = std::max(high, h);
        }
      const Vector3 min{float(gx * _patchQuads) * cell.x, low, float(gz * _patchQuads) * cell.y};
      const Vector3 max{float((gx + 1) * _patchQuads) * cell.x, high,
                        float((gz + 1) * _patchQuads) * cell.y};
      leaves[std::size_t(gz * side + gx)] = Bounds::FromMinMax(min, max);
    }
  for (int level = finest - 1; level >= 0; --level) {
    const int s = 1 << level;
    const auto& children = _bounds[std::size_t(level + 1)];
    auto& nodes = _bounds[std::size_t(level)];
    nodes.resize(std::size_t(s) * std::size_t(s));
    for (int z = 0; z < s; ++z)
      for (int x = 0; x < s; ++x) {
        Bounds b = children[std::size_t((2 * z) * (2 * s) + 2 * x)];
        b.Encapsulate(children[std::size_t((2 * z) * (2 * s) + 2 * x + 1)]);
        b.Encapsulate(children[std::size_t((2 * z + 1) * (2 * s) + 2 * x)]);
        b.Encapsulate(children[std::size_t((2 * z + 1) * (2 * s) + 2 * x + 1)]);
        nodes[std::size_t(z * s + x)] = b;
      }
  }
  _stepGrid.assign(std::size_t(side) * std::size_t(side), 1);
}

const std::vector<TerrainLod::Patch>& TerrainLod::Select(const Vector3& eye,
                                                         float fullDetailDistance) {
  _patches.clear();
  if (empty()) return _patches;
  Visit(0, 0, 0, eye, std::max(fullDetailDistance, 0.0f));

  for (Patch& p : _patches) {
    const int span = p.patch.cells / _patchQuads;  // in finest nodes
    const int gx = p.patch.x0 / _patchQuads, gz = p.patch.z0 / _patchQuads;
    const int mx = gx + span / 2, mz = gz + span / 2;
    const int across[4] = {StepAt(mx, gz - 1), StepAt(gx + span, mz), StepAt(mx, gz + span),
                           StepAt(gx - 1, mz)};
    std::uint64_t key = std::uint64_t(p.patch.cells / _patchQuads);
    key = (key << 14) | std::uint64_t(p.patch.x0);
    key = (key << 14) | std::uint64_t(p.patch.z0);
    for (int e = 0; e < 4; ++e) {
      // A finer neighbour takes this side's step; off the terrain there is none.
      p.patch.edgeSteps[std::size_t(e)] =
          std::min(std::max(p.patch.step, across[e]), p.patch.cells);
      key =
          (key << 5) | std::uint64_t(std::countr_zero(unsigned(p.patch.edgeSteps[std::size_t(e)])));
    }
    p.key = key;
  }
  return _patches;
}

void TerrainLod::Visit(int level, int x, int z, const Vector3& eye, float fullDetailDistance) {
  // Beyond the full-detail distance a node splits while the eye is within half its size: a
  // patch's quads are then about a sixteenth of its distance wide (the terrain shader lights
  // them from the full surface's normals, so this shows only in the outline of far hills).
  // Neighbours then differ in size at most fourfold, which their edge steps always fit.
  constexpr float kFarSplit = 0.5f;
  const int side = 1 << level;
  const Bounds& b = _bounds[std::size_t(level)][std::size_t(z * side + x)];
  const int cells = _rootCells >> level;
  const float reach = std::max(fullDetailDistance, kFarSplit * float(cells) * _cellMetres);
  if (level + 1 < _levels && b.SqrDistance(eye) < reach * reach) {
    for (int dz = 0; dz < 2; ++dz)
      for (int dx = 0; dx < 2; ++dx)
        Visit(level + 1, 2 * x + dx, 2 * z + dz, eye, fullDetailDistance);
    return;
  }
  Patch p;
  p.patch.x0 = x * cells;
  p.patch.z0 = z * cells;
  p.patch.cells = cells;
  p.patch.step = cells / _patchQuads;
  p.bounds = b;
  p.key = 0;
  _patches.push_back(p);
  // Mark the finest-grid cells it covers with its step, for its neighbours' edges.
  const int gridSide = 1 << (_levels - 1);
  const int span = cells / _patchQuads;
  for (int gz = z * span; gz < (z + 1) * span; ++gz)
    for (int gx = x * span; gx < (x + 1) * span; ++gx)
      _stepGrid[std::size_t(gz * gridSide + gx)] = p.patch.step;
}

int TerrainLod::StepAt(int gx, int gz) const {
  const int gridSide = 1 << (_levels - 1);
  if (gx < 0 || gz < 0 || gx >= gridSide || gz >= gridSide) return 0;
  return _stepGrid[std::size_t(gz * gridSide + gx)];
}

}  // namespace engine
