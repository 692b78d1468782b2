/*
 * Plays by polling: each Tick reads the framework's current state and acts on it. In the menu it
 * writes the match settings and requests the map once; on a spawning screen it deploys once per
 * visit; Win or Lose ends the run. The flags carry this progress from frame to frame.
 */
#include "app/Autoplay.h"

#include <stdexcept>

#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "app/CommandLine.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"

Autoplay::Autoplay(engine::World& world, const CommandLine& options)
    : _world(world), _options(options) {}

void Autoplay::Tick() {
  Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(_world);
  if (!bootstrap || !bootstrap->fsm() || _finished) return;
  Velmor::GameStateID state;
  try {
    state = bootstrap->GetCurrentGamestateID();
  } catch (const std::logic_error&) {
    return;  // not started yet
  }
  // _lastState starts empty and so differs from the first state read, which is logged too. A state
  // change also rearms the deploy for the next spawning screen.
  if (state != _lastState) {
    _deployedThisVisit = false;
    _world.log().Info("Autoplay: {}", Velmor::ToString(state));
  }
  _lastState = state;
  switch (state) {
    case Velmor::GameStateID::Menu:
      InMenu();
      break;
    case Velmor::GameStateID::Spawning:
      InSpawning();
      break;
    case Velmor::GameStateID::Win:
    case Velmor::GameStateID::Lose:
      _finished = true;
      break;
    default:
      break;
  }
}

void Autoplay::InMenu() {
  if (_mapRequested) return;
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(_world);
  Velmor::LoadLevelSettings& settings = bootstrap.PlayerData()->LoadLevelSettings;
  // An option that was not given leaves the stored setting alone. The vehicles flag can only
  // switch vehicles off.
  if (_options.bots) settings.botsCount = *_options.bots;
  if (_options.balance) settings.botTeamBalance = *_options.balance;
  if (_options.victoryScore) settings.victoryScore = *_options.victoryScore;
  if (_options.spawnTime) settings.spawnTime = *_options.spawnTime;
  if (_options.noVehicles) settings.noVehicles = true;
  // Set before LoadScene, which derives the build index from MapId.
  bootstrap.GameData()->MapId = _options.map;
  bootstrap.GetSystem<SceneLoaderSystem>().LoadScene();
  _mapRequested = true;
}

void Autoplay::InSpawning() {
  // Spawning can last many frames, so this waits until the scene, the manager and a blue point are
  // there and retries on the next Tick.
  if (_deployedThisVisit || _world.isLoadingScene()) return;
  MatchManager* manager = MatchManager::Instance(_world);
  if (!manager) return;
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(_world);
  Velmor::MatchData& match = *bootstrap.GameData()->MatchData;
  // The deploy button stays unavailable while blue holds no point.
  if (match.BlueControlPoints.empty() || !match.BlueControlPoints.front()) return;
  // The point is selected before OnDeploy, and the state changes to Game only after it.
  match.SelectedControlPointId = match.BlueControlPoints.front()->ControlPointId;
  _world.log().Info("Autoplay: deploying at control point {}", match.SelectedControlPointId);
  manager->OnDeploy();
  bootstrap.ChangeGameState(Velmor::GameStateID::Game);
  _deployedThisVisit = true;
  ++_deploys;
}
