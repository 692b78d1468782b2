/*
 * Builds two recipes from the struct's defaults plus overrides, so a changed default also reaches
 * each map that doesn't set that value.
 */
#include "MapRecipe.h"

MapRecipe MapRecipe::Map1() {
  MapRecipe recipe;
  recipe.name = "Map1";
  recipe.buildIndex = 2;
  recipe.seed = 0x5EED0001;
  return recipe;
}

MapRecipe MapRecipe::Map2() {
  MapRecipe recipe;
  recipe.name = "Map2";
  recipe.buildIndex = 3;
  recipe.seed = 0x5EED0002;
  recipe.hilliness = 20;
  recipe.rimHeight = 38;
  recipe.snowy = true;
  recipe.heightScale = 80;
  recipe.trees = 160;
  recipe.rocks = 120;
  return recipe;
}
