#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "framework/MatchData.h"
#include "framework/WeaponData.h"

namespace Velmor {

// The running game, from start-up to the end of the application.
class GameData {
 public:
  int MapId = 0;
  Velmor::WeaponData WeaponData;
  // Shared, so that whoever still holds the last match's record keeps it alive.
  std::shared_ptr<Velmor::MatchData> MatchData = std::make_shared<Velmor::MatchData>();
  // The screen-waypoint controller, set by the scene loader.
  engine::Ref<engine::Behaviour> WaypointsController;
  engine::Event<> OnSettingsChanged;
  float SensivityMultiplier = 1;
};

}  // namespace Velmor
