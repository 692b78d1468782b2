#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A baked navigation mesh as plain bytes: the tile grid and each tile's Detour data. This is
// what the cache stores and what a NavMesh is made from.
struct NavMeshData {
  struct Tile {
    int x = 0;
    int y = 0;
    std::vector<unsigned char> bytes;
  };

  float origin[3] = {0, 0, 0};
  float tileWidth = 0;
  float tileHeight = 0;
  int maxTiles = 0;
  int maxPolys = 0;
  std::vector<Tile> tiles;
};

}  // namespace engine
