#pragma once

#include <string>
#include <vector>

#include "engine/scene/Reflect.h"

namespace Velmor {

// The match set-up chosen in the menu.
struct LoadLevelSettings {
  FLAGFALL_REFLECT(LoadLevelSettings, void, assaultMode, noVehicles, victoryScore, botsCount,
                   botTeamBalance, spawnTime)

  // The ranges the menu offers; a stored or asked value outside them is a bad value.
  static constexpr int kMinVictoryScore = 10;
  static constexpr int kMaxVictoryScore = 300;
  static constexpr int kMinBotsCount = 0;
  static constexpr int kMaxBotsCount = 40;  // the maps have 20 spawn spots a side
  static constexpr float kMinBotTeamBalance = 0;
  static constexpr float kMaxBotTeamBalance = 1;
  static constexpr int kMinSpawnTime = 1;
  static constexpr int kMaxSpawnTime = 30;

  // Brings every field into those ranges: a value outside goes to the nearer end, a balance
  // that is not a finite number back to its fresh value. One line per field moved, saying
  // what it was and what it is now.
  std::vector<std::string> ClampToRanges();

  bool assaultMode = false;
  bool noVehicles = false;
  int victoryScore = 50;
  int botsCount = 20;
  float botTeamBalance = 0.5f;  // share of the bots on the blue side
  int spawnTime = 5;            // seconds before a dead bot respawns
};

}  // namespace Velmor
