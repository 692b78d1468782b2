#pragma once

#include <cstdint>
#include <string>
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

  // Detour trusts every count and index in a tile, so data from outside is checked before it
  // gets any: the grid, and each tile's header, sizes, polygons, detail meshes, bounding-volume
  // tree and off-mesh links against one another. Empty when it all adds up, otherwise the first
  // thing that does not ("tile 2 (1,0): polygon 7 uses vertex 300 of 120").
  std::string Problem() const;
};

}  // namespace engine
