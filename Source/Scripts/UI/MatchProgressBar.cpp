/*
 * Reads the match record and the victory score afresh on each call and pushes them to both teams'
 * bars and counters. It keeps no copy and subscribes to nothing, so the display changes only when
 * a caller such as GameUIScreen asks for it.
 */
#include "Source/Scripts/UI/MatchProgressBar.h"

#include <string>

#include "Source/Scripts/UI/Required.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"

void MatchProgressBar::UpdateProgressBar() {
  const Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  const Velmor::MatchData& match = *bootstrap.GameData()->MatchData;
  // Both bars get the same goal: at a victory score of 100, 30 kills are passed as 30 of 100.
  const auto victory = static_cast<float>(bootstrap.PlayerData()->LoadLevelSettings.victoryScore);
  Required(_blueProgressBar, *this, "_blueProgressBar")
      .SetProgress(static_cast<float>(match.BlueTeamKills()), victory);
  Required(_redProgressBar, *this, "_redProgressBar")
      .SetProgress(static_cast<float>(match.RedTeamKills()), victory);
  Required(_blueFlagsCounter, *this, "_blueFlagsCounter")
      .SetValue(std::to_string(match.BlueControlPoints.size()));
  Required(_redFlagsCounter, *this, "_redFlagsCounter")
      .SetValue(std::to_string(match.RedControlPoints.size()));
}
