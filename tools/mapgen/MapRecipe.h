#pragma once

#include <cstdint>
#include <string>

// What makes one map what it is: its size, its relief and its climate. Everything else is
// derived from these and the seed, so a map is the same on every build.
struct MapRecipe {
  std::string name;
  int buildIndex = 2;
  std::uint64_t seed = 1;
  float size = 500;        // metres along x and z
  int samples = 513;       // heightmap samples per side (2^n + 1)
  float heightScale = 60;  // metres of the brightest sample
  float baseHeight = 8;    // metres of the plains
  float hilliness = 14;    // metres of relief of the rolling noise
  float rimHeight = 30;    // hills that close the map at its edges
  bool snowy = false;
  int buildings = 40;
  int smallBuildings = 60;
  int props = 90;
  int trees = 220;
  int rocks = 80;

  static MapRecipe Map1();
  static MapRecipe Map2();
};
