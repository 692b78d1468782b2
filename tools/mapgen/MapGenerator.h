#pragma once

#include "Heightfield.h"
#include "MapLayout.h"
#include "MapRecipe.h"

// Makes a map's terrain and layout from its recipe, deterministically.
class MapGenerator {
 public:
  struct Result {
    Heightfield terrain;
    MapLayout layout;
  };
  static Result Generate(const MapRecipe& recipe);
};
