/*
 * Turns the object's Terrain into meshes when chunks() is called and keeps them until an input
 * changes; enabling and disabling only list the component with the world's Renderer.
 */
#include "engine/rendering/TerrainRenderer.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/World.h"
#include "engine/terrain/Terrain.h"

namespace engine {

const std::vector<std::shared_ptr<const Mesh>>& TerrainRenderer::chunks() {
  const Terrain* terrain = GetComponent<Terrain>();
  if (!terrain || !terrain->heightmap()) {
    _chunks.clear();
    // Forgetting the source forces a rebuild when the same heightmap comes back, since its chunks
    // are gone.
    _builtFrom = nullptr;
    return _chunks;
  }
  // The heightmap is compared by address, so heights edited in place do not trigger a rebuild.
  if (terrain->heightmap() == _builtFrom && terrain->size() == _builtSize &&
      terrain->heightScale() == _builtScale && cellsPerChunk == _builtCells)
    return _chunks;
  _builtFrom = terrain->heightmap();
  _builtSize = terrain->size();
  _builtScale = terrain->heightScale();
  // Stored unclamped, as it is compared: a cellsPerChunk of 0 builds with 1 and still matches on
  // the next call.
  _builtCells = cellsPerChunk;
  _chunks.clear();
  for (auto& chunk : terrain->BuildMeshChunks(std::max(1, cellsPerChunk))) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(chunk.positions);
    mesh->normals = std::move(chunk.normals);
    mesh->uv = std::move(chunk.uvs);
    mesh->triangles = std::move(chunk.indices);
    mesh->MarkChanged();
    _chunks.push_back(std::move(mesh));
  }
  return _chunks;
}

void TerrainRenderer::OnEnable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Add(*this);
}

void TerrainRenderer::OnDisable() {
  if (auto* r = world().GetSubsystem<Renderer>()) r->Remove(*this);
}

}  // namespace engine
