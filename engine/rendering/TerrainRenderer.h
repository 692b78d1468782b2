#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Texture.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/terrain/TerrainLod.h"

namespace engine {

class Heightmap;
class Terrain;

// Draws the Terrain of its object with one material, in patches of cellsPerChunk quads a side
// chosen for each camera: one quad a heightmap cell near the eye (within the terrain's
// base-map distance), ever larger ones farther away. Each patch is culled on its own. The
// patches' triangles are built when first needed and dropped when unused for a while; all of it
// is rebuilt when the heightmap, size or height scale change.
class TerrainRenderer : public Behaviour {
  FLAGFALL_REFLECT(TerrainRenderer, Behaviour, material, cellsPerChunk)

 public:
  AssetRef<Material> material;
  int cellsPerChunk = 16;

  // The patches for an eye at `eye` in the terrain's frame, the full-detail distance scaled by
  // `detailScale` (above 1 for a narrow field of view); empty without a terrain or heightmap.
  const std::vector<TerrainLod::Patch>& Patches(const Vector3& eye, float detailScale = 1);
  // The triangles of a patch of the last Patches call, in the terrain's frame.
  const std::shared_ptr<const Mesh>& PatchMesh(const TerrainLod::Patch& patch, std::int64_t frame);
  // The light of the sun and the sky on the full surface at every sample, worked out as the lit
  // shader does (the sky's hemisphere and the sun on the normal) and halved to fit a picture,
  // for a shader that lights the terrain per pixel: its far, coarse patches then keep the
  // shading of the whole surface. Made again when the light changes; null without a terrain.
  const std::shared_ptr<const Texture>& LightTexture(const Vector3& sunDirection, const Color& sun,
                                                     const Color& ambient, const Color& ground);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Cached {
    std::shared_ptr<const Mesh> mesh;
    std::int64_t lastUsed = 0;
  };
  bool Current(const Terrain& terrain) const;

  TerrainLod _lod;
  std::shared_ptr<const Texture> _light;
  Vector3 _litBy[4];  // the sun's direction and the colours the light texture was made with
  std::unordered_map<std::uint64_t, Cached> _meshes;
  std::int64_t _lastSweep = 0;
  const Heightmap* _builtFrom = nullptr;
  Vector2 _builtSize;
  float _builtScale = 0;
  int _builtCells = 0;
};

}  // namespace engine
