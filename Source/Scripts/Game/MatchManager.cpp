/*
 * Runs the match on a map: it attaches to the shared match data, fills the map at deployment,
 * hands out vehicles and decides who wins. Begin needs the framework's game data, so Start tries
 * it and Update repeats it until _match is set. OnDeploy makes a new player each time, but
 * vehicles and bots on the first deployment alone. Changes in the match data then arrive at
 * OnMatchValueChanged, which ends the match when a side has met a winning condition.
 */
#include "Source/Scripts/Game/MatchManager.h"

#include "Source/Scripts/Constants.h"
#include "Source/Scripts/Game/Characters/Player/DeadMan.h"
#include "Source/Scripts/Game/Characters/Player/Player.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "framework/PlayerData.h"

namespace {
// Added to the spot's position: a spawn point at height 2 puts the player at 3.4.
const engine::Vector3 kPlayerSpawnLift{0, 1.4f, 0};
}

// Goes through the framework rather than _match, so it does not depend on Begin having succeeded;
// the game data must exist by then.
Velmor::MatchData& MatchManager::Match() const {
  return *Velmor::Bootstrap::Require(world()).GameData()->MatchData;
}

void MatchManager::Start() {
  Begin();
}

void MatchManager::Begin() {
  // A map opened on its own, with no framework root, has no match to run; a scene that brings
  // its own root (a firing range) has one from the root's first frame on.
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  // A set _match also marks the subscription as made, so repeated calls cannot add the handler
  // twice.
  if (_match || !bootstrap || !bootstrap->GameData()) return;
  // Set before the bullet pool is tried, so a pool that fails is logged once and not tried again
  // every frame.
  _match = bootstrap->GameData()->MatchData;
  _match->OnValueChanged.Add(this, &MatchManager::OnMatchValueChanged);
  // A template that cannot make bullets leaves the map without them rather than stopping
  // the game; the log names the template.
  try {
    _bulletsPool.Initialize(transform());
  } catch (const std::logic_error& e) {
    world().log().Error(std::string("MatchManager: the bullet pool is empty: ") + e.what());
  }
}

void MatchManager::Update() {
  if (!_match) Begin();
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  if (!bootstrap || !bootstrap->IsCurrentGamestate(Velmor::GameStateID::Game)) return;
  for (BotSpawner& spawner : _botSpawners)
    spawner.Update();
}

void MatchManager::OnDestroy() {
  // The match data is held by the framework, not by this object, so a handler left in it could be
  // called after the manager is gone.
  if (_match) _match->OnValueChanged.Remove(this, &MatchManager::OnMatchValueChanged);
  _optimization.Unsubscribe();
  Singleton::OnDestroy();
}

void MatchManager::OnDeploy() {
  Velmor::MatchData& match = Match();
  const bool started = match.MatchStarted;
  SpawnPlayer();
  if (started) {
    if (engine::GameObject* body = match.DeadMan.get())
      if (DeadMan* deadMan = body->GetComponent<DeadMan>()) deadMan->DestroyIt();
  } else {
    // Vehicles come before bots, so the pools can already answer a request for a seat when the
    // bots are initialized.
    SpawnVehicles();
    SpawnBots();
    if (engine::Camera* preview = _previewCamera.get()) preview->SetEnabled(false);
    // Set after the spawning: if SpawnPlayer throws on the first deployment, the next one still
    // counts as the first.
    match.MatchStarted = true;
    _optimization.Subscribe(world(), Velmor::Bootstrap::Require(world()).GameData());
  }
  Velmor::Bootstrap::Require(world()).GetSystem<CursorStateSystem>().Lock();
}

void MatchManager::SpawnPlayer() {
  Velmor::MatchData& match = Match();
  if (match.BlueControlPoints.empty() || !match.BlueControlPoints.front())
    throw std::logic_error("MatchManager: the blue team holds no control point to deploy at");
  // The first point is the fallback. If the player selected point 3 and blue no longer holds it,
  // the search finds no match and the deployment happens here, which is why the front entry must
  // not be null.
  ControlPoint* point = match.BlueControlPoints.front().get();
  for (const auto& ref : match.BlueControlPoints)
    if (ref && ref->ControlPointId == match.SelectedControlPointId) {
      point = ref.get();
      break;
    }
  if (point->SpawnPoints.empty())
    throw std::logic_error("MatchManager: control point " + point->name() + " has no spawn point");
  const int index = world().random().Range(0, static_cast<int>(point->SpawnPoints.size()));
  SpawnPlayerAt(*point->SpawnPoints[static_cast<std::size_t>(index)]);
}

Player& MatchManager::SpawnPlayerAt(const engine::Transform& spot) {
  Velmor::MatchData& match = Match();
  engine::World& w = world();
  engine::GameObject& object =
      _playerPrefab
          ? w.Instantiate(*_playerPrefab, spot.position() + kPlayerSpawnLift, spot.rotation())
          : w.CreateGameObject("Player");
  if (!_playerPrefab)
    object.transform().SetPositionAndRotation(spot.position() + kPlayerSpawnLift, spot.rotation());
  object.SetTag(std::string(Constants::PLAYER_TAG));
  // The generated soldier template carries the body only; the behaviour joins it here.
  Player* player = object.GetComponent<Player>();
  // A template that already carries a Player keeps it; a second one is not added.
  if (!player) player = &object.AddComponent<Player>();
  player->Initialize();
  match.Player = static_cast<Character*>(player);
  match.OnPlayerHealthChanged.Raise(Character::kMaxHealth);
  // Attackers counted against the previous body do not carry over to the new one.
  match.BotsAttackingPlayer = 0;
  return *player;
}

void MatchManager::SpawnBots() {
  for (BotSpawner& spawner : _botSpawners) {
    // Each spawner finishes its own bots before the next one starts, so bots of later spawners do
    // not exist yet during this initialization.
    spawner.SpawnBots(world());
    spawner.InitializeBots();
  }
}

void MatchManager::SpawnVehicles() {
  // The pools then stay unfilled for the whole match, as this is their one place of initialization
  // here.
  if (Velmor::Bootstrap::Require(world()).PlayerData()->LoadLevelSettings.noVehicles) return;
  // A pool that cannot make its vehicles leaves the map without them rather than stopping the
  // game; the log says which.
  const auto start = [this](auto& spawners, std::string_view kind) {
    for (std::size_t i = 0; i < spawners.size(); ++i) {
      // The try sits inside the loop, so when jeep pool 0 fails, pool 1 and the tanks and
      // helicopters are still filled.
      try {
        spawners[i].Initialize(world());
      } catch (const std::logic_error& e) {
        world().log().Error("MatchManager: {} pool {}: {}", kind, i, e.what());
      }
    }
  };
  start(_jeepsSpawners, "jeep");
  start(_tanksSpawners, "tank");
  start(_helicoptersSpawners, "helicopter");
}

namespace {

// The first pool of that side, in array order, that hands out a vehicle.
template <typename Spawner>
Vehicle* FirstFree(std::vector<Spawner>& spawners, bool isBlue, Vehicle* (Spawner::*handOut)()) {
  // A pool with nothing to give passes the request on: with blue pools at 0 and 2, a blue request
  // tries 0, then 2. Null means that no pool of that side had a vehicle, so callers must expect
  // it.
  for (Spawner& spawner : spawners)
    if (spawner.IsBlue == isBlue)
      if (Vehicle* vehicle = (spawner.*handOut)()) return vehicle;
  return nullptr;
}

}  // namespace

Vehicle* MatchManager::GetJeep(bool isBlue) {
  return FirstFree(_jeepsSpawners, isBlue, &JeepSpawner::GetFreeJeep);
}

Vehicle* MatchManager::GetTank(bool isBlue) {
  return FirstFree(_tanksSpawners, isBlue, &TanksSpawner::GetFreeTank);
}

Vehicle* MatchManager::GetHelicopter(bool isBlue) {
  return FirstFree(_helicoptersSpawners, isBlue, &HelicopterSpawner::GetFreeHelicopter);
}

// Ends the optimization's subscription and nothing else; the bots are stopped in OnMatchFinished.
void MatchManager::StopMatch() {
  _optimization.Unsubscribe();
}

void MatchManager::OnMatchValueChanged() {
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  // Once a result has taken the game out of this state, later changes in the score or the points
  // cannot decide it again.
  if (!bootstrap.IsCurrentGamestate(Velmor::GameStateID::Game)) return;
  const Velmor::MatchData& match = *_match;
  const int victoryScore = bootstrap.PlayerData()->LoadLevelSettings.victoryScore;
  const auto holdsAll = [](const auto& points) {
    return points.size() == static_cast<std::size_t>(Constants::CONTROLPOINTS_TO_WIN);
  };
  // Blue first: one change that satisfies both sides is the player's win.
  Velmor::GameStateID result;
  // Points must equal the required number, while kills may pass the score. With a victory score of
  // 50, 49 blue kills against 50 red ones is a loss, unless blue holds all the points.
  if (holdsAll(match.BlueControlPoints) || match.BlueTeamKills() >= victoryScore)
    result = Velmor::GameStateID::Win;
  else if (holdsAll(match.RedControlPoints) || match.RedTeamKills() >= victoryScore)
    result = Velmor::GameStateID::Lose;
  else
    return;
  bootstrap.ChangeGameState(result);
  OnMatchFinished();
}

void MatchManager::OnMatchFinished() {
  for (BotSpawner& spawner : _botSpawners)
    spawner.StopBots();
}
