#pragma once

namespace engine {

class World;

// Installs physics (the terrain collides through it), registers Terrain and TerrainCollider and
// the loader of heightmap assets (16-bit grayscale PNGs).
void InstallTerrain(World& world);

}  // namespace engine
