#pragma once

#include "engine/scene/Reflect.h"

namespace Velmor {

// The match set-up chosen in the menu.
struct LoadLevelSettings {
  FLAGFALL_REFLECT(LoadLevelSettings, void, assaultMode, noVehicles, victoryScore, botsCount,
                   botTeamBalance, spawnTime)

  bool assaultMode = false;
  bool noVehicles = false;
  int victoryScore = 50;
  int botsCount = 20;
  float botTeamBalance = 0.5f;  // share of the bots on the blue side
  int spawnTime = 5;            // seconds before a dead bot respawns
};

}  // namespace Velmor
