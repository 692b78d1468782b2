#pragma once

#include "Heightfield.h"
#include "MapLayout.h"
#include "MapSpec.h"

// Makes a map's terrain and layout from its spec, deterministically.
class MapGenerator {
 public:
  struct Result {
    Heightfield terrain;
    MapLayout layout;
  };
  static Result Generate(const MapSpec& spec);
};
