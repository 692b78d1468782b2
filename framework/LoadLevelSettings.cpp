/*
 * Moves each numeric match setting into its range and returns a line for each change, so an empty
 * result means nothing was altered; SaveExtension::FromText reports those lines as problems of the
 * loaded record.
 */
#include "framework/LoadLevelSettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Velmor {

namespace {

template <typename T>
void Clamp(const char* field, T& value, T low, T high, std::vector<std::string>& moved) {
  const T clamped = std::clamp(value, low, high);
  if (clamped == value) return;
  moved.push_back(fmt::format("field 'LoadLevelSettings.{}': {} is outside {}..{}; {} is used",
                              field, value, low, high, clamped));
  value = clamped;
}

}  // namespace

std::vector<std::string> LoadLevelSettings::ClampToRanges() {
  std::vector<std::string> moved;
  Clamp("victoryScore", victoryScore, kMinVictoryScore, kMaxVictoryScore, moved);
  Clamp("botsCount", botsCount, kMinBotsCount, kMaxBotsCount, moved);
  // Must come before the clamp: NaN compares false with both ends, so std::clamp would return it
  // unchanged, and infinity would become 1 instead of the fresh 0.5.
  if (!std::isfinite(botTeamBalance)) {
    const float fresh = LoadLevelSettings{}.botTeamBalance;
    moved.push_back(
        fmt::format("field 'LoadLevelSettings.botTeamBalance': {} is not a number; {} is used",
                    botTeamBalance, fresh));
    botTeamBalance = fresh;
  }
  Clamp("botTeamBalance", botTeamBalance, kMinBotTeamBalance, kMaxBotTeamBalance, moved);
  Clamp("spawnTime", spawnTime, kMinSpawnTime, kMaxSpawnTime, moved);
  return moved;
}

}  // namespace Velmor
