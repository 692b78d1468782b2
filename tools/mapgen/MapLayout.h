#pragma once

#include <string>
#include <vector>

#include "MapRecipe.h"
#include "engine/core/Json.h"
#include "engine/math/Vector3.h"

// Where everything of a map stands: control points with their spawn spots, scenery, vehicle
// and ammunition spots, props, bounds and the preview camera. Heights are already on the
// terrain.
struct Placement {
  engine::Vector3 position;
  float yaw = 0;         // degrees about y
  engine::Vector3 size;  // footprint and height where it matters (buildings), else zero
  int variant = 0;
};

struct ControlPointLayout {
  char letter = 'A';
  int id = 0;
  engine::Vector3 center;
  float radius = 15;
  int owner = 0;  // 0 white, 1 blue, 2 red
  std::vector<Placement> spawns;
};

struct VehicleSpot {
  std::string kind;  // "Jeep", "Tank", "Helicopter"
  bool blue = true;
  Placement place;
};

struct MapLayout {
  MapRecipe recipe;
  std::vector<ControlPointLayout> points;
  std::vector<Placement> buildings, smallBuildings, props, trees, rocks;
  std::vector<Placement> barrels, gasTanks, ammoBoxes;
  std::vector<VehicleSpot> vehicles;
  engine::Vector3 boundsBottomLeft, boundsTopRight;
  engine::Vector3 previewPosition, previewEuler;

  engine::Json ToJson() const;
};
