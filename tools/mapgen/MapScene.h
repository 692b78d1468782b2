#pragma once

#include <string>

#include "MapLayout.h"
#include "engine/core/Json.h"

// The map scene file: terrain, sun and sky, control-point zones with their spawn spots, and
// the scenery, vehicle, ammunition and prop spots of the layout. What has a prefab in the
// catalogue ("tools/mapgen/catalog.json") is placed as an instance of it; the rest is built
// from primitives. The game's own components are added to these objects by the game's code
// and prefabs, not here.
class MapScene {
 public:
  // `assetDir` is where the map's heightmap and picture live, as an asset path ("maps/Map1").
  static engine::Json Build(const MapLayout& layout, const engine::Json& catalog,
                            const std::string& assetDir);
  // One object a line: small diffs when a map changes.
  static std::string Write(const engine::Json& scene);
};
