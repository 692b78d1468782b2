#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// The battlefield classes live with the game; the record only refers to them.
class Bot;
class Character;
class ControlPoint;

namespace Velmor {

// The current match. Replaced by a fresh record whenever the player leaves a match; listeners
// of the old record stay on it.
class MatchData {
 public:
  bool MatchStarted = false;
  engine::Event<engine::GameObject&> OnPlayerHitSomeone;
  engine::Event<int> OnPlayerHealthChanged;
  engine::Event<int, bool, bool> OnPlayerVehicle;  // (vehicleId, driver, inCar)
  engine::Ref<Character> Player;
  engine::Ref<engine::GameObject> DeadMan;
  bool IsPaused = false;
  int SelectedControlPointId = 0;
  int BotsAttackingPlayer = 0;
  engine::Event<bool> OnFlagsValueChanged;
  engine::Event<> OnValueChanged;
  std::vector<engine::Ref<Bot>> BlueBots;
  std::vector<engine::Ref<Bot>> RedBots;
  std::vector<engine::Ref<ControlPoint>> BlueControlPoints;
  std::vector<engine::Ref<ControlPoint>> RedControlPoints;
  std::vector<engine::Ref<ControlPoint>> WhiteControlPoints;

  // Red bots killed.
  int BlueTeamKills() const { return _blueTeamKills; }
  void SetBlueTeamKills(int value);
  // Blue bots killed.
  int RedTeamKills() const { return _redTeamKills; }
  void SetRedTeamKills(int value);

 private:
  int _blueTeamKills = 0;
  int _redTeamKills = 0;
};

}  // namespace Velmor
