/*
 * Turns 16-bit samples into heights in metres and answers point queries and mesh building from
 * them. The heights are cached lazily and shared by these queries; the setters that affect the
 * surface drop the cache and notify the collider on the same object. HeightAt clamps its indices,
 * which lets the normal calculation reach past the border without checks of its own.
 */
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

Vector3 Terrain::Normal(int x, int z) const {
  const Vector2 cell = cellSize();
  const float dx = (HeightAt(x + 1, z) - HeightAt(x - 1, z)) / (2 * cell.x);
  const float dz = (HeightAt(x, z + 1) - HeightAt(x, z - 1)) / (2 * cell.y);
  // A surface y = h(x, z) has the upward normal (-dh/dx, 1, -dh/dz), with the slopes taken from
  // the samples on either side.
  return Vector3{-dx, 1, -dz}.normalized();
}

std::vector<TerrainMeshChunk> Terrain::BuildMeshChunks(int cellsPerChunk) const {
  std::vector<TerrainMeshChunk> chunks;
  const int n = resolution();
  if (n < 2) return chunks;
  const int cells = n - 1;
  // The lower bound of 1 keeps the loops below advancing. With 257 samples and 64 cells per chunk
  // there are 4 x 4 chunks of 65 x 65 vertices.
  const int step = std::clamp(cellsPerChunk, 1, cells);
  const Vector2 cell = cellSize();
  for (int z0 = 0; z0 < cells; z0 += step)
    for (int x0 = 0; x0 < cells; x0 += step) {
      TerrainMeshChunk& chunk = chunks.emplace_back();
      const int w = std::min(step, cells - x0), h = std::min(step, cells - z0);
      Vector3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
      for (int z = z0; z <= z0 + h; ++z)
        for (int x = x0; x <= x0 + w; ++x) {
          const Vector3 p{float(x) * cell.x, HeightAt(x, z), float(z) * cell.y};
          chunk.positions.push_back(p);
          // Neighbouring chunks each hold their own copy of the border vertices. Normals come from
          // the whole terrain rather than the chunk, so the copies match and no lighting seam
          // shows.
          chunk.normals.push_back(Normal(x, z));
          chunk.uvs.push_back({float(x) / float(cells), float(z) / float(cells)});
          min = Vector3::Min(min, p);
          max = Vector3::Max(max, p);
        }
      chunk.bounds = Bounds::FromMinMax(min, max);
      const auto row = static_cast<std::uint32_t>(w + 1);
      for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x) {
          const std::uint32_t v00 = std::uint32_t(z) * row + std::uint32_t(x);
          const std::uint32_t v10 = v00 + 1, v01 = v00 + row, v11 = v01 + 1;
          // This order makes both triangles face up, since the z edge crossed with the x edge
          // points along +y.
          chunk.indices.insert(chunk.indices.end(), {v00, v01, v10, v10, v01, v11});
        }
    }
  return chunks;
}

}  // namespace engine
