/*
 * Wires terrain into a world: physics goes in first, then the two component types, then a loader
 * that resolves an asset path and reads it into a shared Heightmap.
 */
#include "engine/terrain/TerrainModule.h"

#include "engine/physics/PhysicsModule.h"
#include "engine/scene/World.h"
#include "engine/terrain/Heightmap.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"

namespace engine {

void InstallTerrain(World& world) {
  InstallPhysics(world);
  world.types().Register<Terrain>();
  world.types().Register<TerrainCollider>();
  world.assets().SetLoader<Heightmap>([](Assets& assets, const std::string& path) {
    return std::make_shared<Heightmap>(Heightmap::Load(assets.Resolve(path)));
  });
}

}  // namespace engine
