#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/terrain/Heightmap.h"
#include "engine/terrain/TerrainMeshChunk.h"
#include "engine/terrain/TerrainPatch.h"

namespace engine {

// A heightmap terrain. Its transform's position is the terrain's corner: it spans `size.x`
// metres along x and `size.y` along z from there, and rises up to `heightScale` metres. Each
// grid cell is split into two triangles along the diagonal from (x + 1, z) to (x, z + 1); the
// heights, the collider and the render chunks all use that one surface.
class Terrain : public Component {
  FLAGFALL_REFLECT(Terrain, engine::Component, _heightmap, _size, _heightScale,
                   _detailObjectDistance, _basemapDistance)

 public:
  const Heightmap* heightmap() const { return _heightmap.get(); }
  void SetHeightmap(std::shared_ptr<const Heightmap> heightmap);
  Vector2 size() const { return _size; }
  void SetSize(const Vector2& size);
  float heightScale() const { return _heightScale; }
  void SetHeightScale(float scale);
  // How far away the renderer draws details (grass, small props) at full detail, and the
  // radius of the full-resolution surface, beyond which it is drawn coarser with distance.
  float detailObjectDistance() const { return _detailObjectDistance; }
  void SetDetailObjectDistance(float distance) { _detailObjectDistance = distance; }
  float basemapDistance() const { return _basemapDistance; }
  void SetBasemapDistance(float distance) { _basemapDistance = distance; }

  // Samples per side; 0 without a heightmap.
  int resolution() const { return _heightmap ? _heightmap->resolution() : 0; }
  // Metres between two samples along x and z.
  Vector2 cellSize() const;
  // The height of sample (x, z) above the terrain's base, in metres.
  float HeightAt(int x, int z) const;
  // The surface's height above the terrain's base under a world position (outside the
  // terrain, the height at its nearest edge), as in the common engines: add the terrain's
  // own y for a world height.
  float SampleHeight(const Vector3& worldPosition) const;
  // The surface's normal at sample (x, z), from its neighbours' heights.
  Vector3 NormalAt(int x, int z) const;
  // The heights in metres, row by row, as the collider reads them.
  const std::vector<float>& heights() const;

  // The triangles of one patch of the surface, at the patch's steps. Each grid cell drawn at
  // step 1 is split as the collider splits it; the ring of cells along an edge that keeps a
  // coarser step is fanned onto that edge's vertices.
  TerrainMeshChunk BuildPatch(const TerrainPatch& patch) const;

 private:
  void Changed();

  AssetRef<Heightmap> _heightmap;
  Vector2 _size{500, 500};
  float _heightScale = 100;
  float _detailObjectDistance = 30;
  float _basemapDistance = 30;
  mutable std::vector<float> _heights;
  mutable const Heightmap* _heightsOf = nullptr;
  mutable float _heightsScale = 0;
};

}  // namespace engine
