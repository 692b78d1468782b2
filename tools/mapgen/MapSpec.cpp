/*
 * Builds the parameter sets of two maps, each from a default-constructed spec, so a field not
 * assigned here keeps its default.
 */
#include "MapSpec.h"

MapSpec MapSpec::Map1() {
  MapSpec spec;
  spec.name = "Map1";
  spec.buildIndex = 2;
  spec.seed = 0x5EED0001;
  return spec;
}

MapSpec MapSpec::Map2() {
  MapSpec spec;
  spec.name = "Map2";
  spec.buildIndex = 3;
  spec.seed = 0x5EED0002;
  spec.hilliness = 20;
  spec.rimHeight = 38;
  spec.snowy = true;
  spec.heightScale = 80;
  spec.trees = 160;
  spec.rocks = 120;
  return spec;
}
