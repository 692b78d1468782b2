#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Terrain;

// The heightfield of the Terrain on the same object, always static. On an object still on the
// default layer it moves the object to the "Ground" layer when that layer exists.
class TerrainCollider : public Collider {
  FLAGFALL_REFLECT(TerrainCollider, engine::Collider)

 public:
  void Awake() override;
  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
  // The terrain's heights, size or scale changed.
  void TerrainChanged() { ShapeChanged(); }

  bool answersRays() const override { return true; }
  // Walks the grid along the ray, skipping chunks and cells the ray passes above; the same
  // triangles as the heightfield, hit from either side.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
               Vector3& normal) const override;
  // A box above the highest corner of every cell under it, or beside the grid.
  bool ClearOf(const Vector3& min, const Vector3& max) const override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
  Vector3 shapeCenter() const override { return _center; }
  bool staticOnly() const override { return true; }

 private:
  float Height(int x, int z) const {
    return _heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(_resolution) +
                    static_cast<std::size_t>(x)];
  }
  // The nearest hit in cell (x, z), if any.
  bool HitCell(int x, int z, const Vector3& origin, const Vector3& direction, float& t,
               Vector3& normal) const;

  static constexpr int kChunkCells = 16;
  std::vector<float> _heights;   // Bullet reads these while the shape lives
  std::vector<float> _cellTop;   // highest corner of each cell
  std::vector<float> _chunkTop;  // highest sample of each chunk of kChunkCells^2 cells
  int _resolution = 0;
  int _chunks = 0;
  Vector2 _cell{1, 1};
  float _minHeight = 0, _maxHeight = 0;
  Vector3 _center;
};

}  // namespace engine
