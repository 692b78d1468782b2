#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Heightmap;

// Draws the Terrain of its object in square chunks (each culled on its own) with one material.
// The chunks are rebuilt when the terrain's heightmap, size or height scale change.
class TerrainRenderer : public Behaviour {
  FLAGFALL_REFLECT(TerrainRenderer, Behaviour, material, cellsPerChunk)

 public:
  AssetRef<Material> material;
  int cellsPerChunk = 32;

  // The chunks in the terrain's own frame; empty without a terrain or heightmap.
  const std::vector<std::shared_ptr<const Mesh>>& chunks();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::shared_ptr<const Mesh>> _chunks;
  const Heightmap* _builtFrom = nullptr;
  Vector2 _builtSize;
  float _builtScale = 0;
  int _builtCells = 0;
};

}  // namespace engine
