#pragma once

#include <filesystem>

#include "MapRecipe.h"
#include "engine/core/Json.h"

// Writes one map into an assets folder: maps/<name>/heightmap.png (16-bit), picture.png and
// layout.json, and scenes/<name in lower case>.scene.json.
struct MapWriter {
  static void Write(const MapRecipe& recipe, const std::filesystem::path& assets,
                    const engine::Json& catalog);
};
