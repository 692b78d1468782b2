#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/terrain/TerrainCollider.h"

namespace engine {

void Terrain::SetHeightmap(std::shared_ptr<const Heightmap> heightmap) {
  _heightmap = AssetRef<Heightmap>("", std::move(heightmap));
  Changed();
}

void Terrain::SetSize(const Vector2& size) {
  _size = size;
  Changed();
}

void Terrain::SetHeightScale(float scale) {
  _heightScale = scale;
  Changed();
}

void Terrain::Changed() {
  // Comparing addresses alone could miss a new heightmap allocated where the old one was, so the
  // remembered pointer is cleared.
  _heightsOf = nullptr;
  if (auto* collider = GetComponent<TerrainCollider>()) collider->TerrainChanged();
}

Vector2 Terrain::cellSize() const {
  // At least one cell, so that a terrain without a heightmap does not divide by zero. The result's
  // y is the spacing along z.
  const int cells = std::max(resolution() - 1, 1);
  return {_size.x / float(cells), _size.y / float(cells)};
}

const std::vector<float>& Terrain::heights() const {
  // Recomputed when the asset or the scale changed (files set fields without the setters).
  if (_heightsOf != _heightmap.get() || _heightsScale != _heightScale) {
    _heights.clear();
    if (_heightmap)
      for (std::uint16_t sample : _heightmap->samples())
        _heights.push_back(float(sample) / 65535.0f * _heightScale);
    _heightsOf = _heightmap.get();
    _heightsScale = _heightScale;
  }
  return _heights;
}

float Terrain::HeightAt(int x, int z) const {
  const int n = resolution();
  if (n == 0) return 0;
  x = std::clamp(x, 0, n - 1);
  z = std::clamp(z, 0, n - 1);
  return heights()[static_cast<std::size_t>(z) * static_cast<std::size_t>(n) +
                   static_cast<std::size_t>(x)];
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
  const int n = resolution();
  if (n < 2) return 0;
  // Only the position is taken off; the transform's rotation and scale play no part in the
  // terrain's surface.
  const Vector3 local = worldPosition - transform().position();
  const Vector2 cell = cellSize();
  const float fx = std::clamp(local.x / cell.x, 0.0f, float(n - 1));
  const float fz = std::clamp(local.z / cell.y, 0.0f, float(n - 1));
  // A point on the far edge belongs to the last cell: with n = 5 and fx = 4, x becomes 3 and tx 1,
  // so x + 1 is still a sample.
  const int x = std::min(int(fx), n - 2);
  const int z = std::min(int(fz), n - 2);
  const float tx = fx - float(x), tz = fz - float(z);
  const float h00 = HeightAt(x, z), h10 = HeightAt(x + 1, z);
  const float h01 = HeightAt(x, z + 1), h11 = HeightAt(x + 1, z + 1);
  // Linear within the cell's two triangles, so the height matches the collider's surface.
  if (tx + tz <= 1) return h00 + tx * (h10 - h00) + tz * (h01 - h00);
  // The second triangle is measured back from its corner h11. On the diagonal both formulas agree:
  // with h00 = 0, h10 = 10, h01 = 20, h11 = 40 and tx = tz = 0.5, each gives 15.
  return h11 + (1 - tx) * (h01 - h11) + (1 - tz) * (h10 - h11);
}

Vector3 Terrain::NormalAt(int x, int z) const {
  const Vector2 cell = cellSize();
  const float dx = (HeightAt(x + 1, z) - HeightAt(x - 1, z)) / (2 * cell.x);
  const float dz = (HeightAt(x, z + 1) - HeightAt(x, z - 1)) / (2 * cell.y);
  return Vector3{-dx, 1, -dz}.normalized();
}

namespace {

// Adds a triangle wound so that Cross(b - a, c - a) points up, whatever order it came in.
void AddTriangle(TerrainMeshChunk& chunk, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vector3 u = chunk.positions[b] - chunk.positions[a];
  const Vector3 v = chunk.positions[c] - chunk.positions[a];
  if (u.z * v.x - u.x * v.z < 0) std::swap(b, c);
  chunk.indices.insert(chunk.indices.end(), {a, b, c});
}

// Triangulates the strip between a patch's edge (vertices `outer`) and the row of vertices one
// step inside it (`inner`), both listed by their place along the edge in steps: each triangle
// takes the next vertex of whichever row lags behind.
void Zip(TerrainMeshChunk& chunk, const std::vector<std::pair<int, std::uint32_t>>& outer,
         const std::vector<std::pair<int, std::uint32_t>>& inner) {
  std::size_t i = 0, j = 0;
  while (i + 1 < outer.size() || j + 1 < inner.size()) {
    const bool outerNext =
        j + 1 >= inner.size() || (i + 1 < outer.size() && outer[i + 1].first <= inner[j + 1].first);
    if (outerNext) {
      AddTriangle(chunk, outer[i].second, inner[j].second, outer[i + 1].second);
      ++i;
    } else {
      AddTriangle(chunk, outer[i].second, inner[j].second, inner[j + 1].second);
      ++j;
    }
  }
}

}  // namespace

TerrainMeshChunk Terrain::BuildPatch(const TerrainPatch& patch) const {
  TerrainMeshChunk chunk;
  if (resolution() < 2) return chunk;
  const int cells = resolution() - 1;
  const int step = std::max(patch.step, 1);
  const int n = std::max(patch.cells / step, 1);  // quads per side
  const Vector2 cell = cellSize();
  Vector3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const int x = patch.x0 + i * step, z = patch.z0 + j * step;
      const Vector3 p{float(x) * cell.x, HeightAt(x, z), float(z) * cell.y};
      chunk.positions.push_back(p);
      chunk.normals.push_back(NormalAt(x, z));
      chunk.uvs.push_back({float(x) / float(cells), float(z) / float(cells)});
      min = Vector3::Min(min, p);
      max = Vector3::Max(max, p);
    }
  chunk.bounds = Bounds::FromMinMax(min, max);
  const auto index = [n](int i, int j) { return std::uint32_t(j * (n + 1) + i); };
  const auto quad = [&](int i, int j) {
    // The collider's diagonal, from (x + 1, z) to (x, z + 1).
    AddTriangle(chunk, index(i, j), index(i, j + 1), index(i + 1, j));
    AddTriangle(chunk, index(i + 1, j), index(i, j + 1), index(i + 1, j + 1));
  };
  const bool plain = std::all_of(patch.edgeSteps.begin(), patch.edgeSteps.end(),
                                 [step](int e) { return e <= step; });
  if (plain || n < 2) {
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        quad(i, j);
    return chunk;
  }
  for (int j = 1; j + 1 < n; ++j)
    for (int i = 1; i + 1 < n; ++i)
      quad(i, j);
  // Each edge's ring runs from its corner to the inner corner one step in on both sides.
  std::vector<std::pair<int, std::uint32_t>> outer, inner;
  for (int edge = 0; edge < 4; ++edge) {
    const int stride = std::clamp(patch.edgeSteps[edge] / step, 1, n);
    // The vertex at `along` steps on the edge's line (depth 0) or one step inside (depth 1).
    const auto at = [&](int along, int depth) {
      switch (edge) {
        case TerrainPatch::kSouth:
          return index(along, depth);
        case TerrainPatch::kEast:
          return index(n - depth, along);
        case TerrainPatch::kNorth:
          return index(along, n - depth);
        default:
          return index(depth, along);
      }
    };
    outer.clear();
    inner.clear();
    for (int t = 0; t <= n; t += stride)
      outer.emplace_back(t, at(t, 0));
    for (int t = 1; t <= n - 1; ++t)
      inner.emplace_back(t, at(t, 1));
    Zip(chunk, outer, inner);
  }
  return chunk;
}

}  // namespace engine
