#pragma once

#include <memory>

#include "Source/Scripts/Game/BloodDecals.h"
#include "Source/Scripts/Game/BotSpawner.h"
#include "Source/Scripts/Game/BulletsPool.h"
#include "Source/Scripts/Game/HelicopterSpawner.h"
#include "Source/Scripts/Game/JeepSpawner.h"
#include "Source/Scripts/Game/Optimization.h"
#include "Source/Scripts/Game/TanksSpawner.h"
#include "engine/core/Event.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/terrain/Terrain.h"
#include "framework/GameStateID.h"
#include "framework/Singleton.h"

class Character;
class Vehicle;
class Player;
namespace Velmor {
class MatchData;
}

// One per map: deploys the player at a blue control point, starts the battle on the first
// deploy and ends the match when a side holds every point or reaches the victory score.
class MatchManager : public Velmor::Singleton<MatchManager> {
  FLAGFALL_REFLECT(MatchManager, Velmor::Singleton<MatchManager>, _playerPrefab, _previewCamera,
                   Terrain, _botSpawners, _jeepsSpawners, _tanksSpawners, _helicoptersSpawners,
                   _bulletsPool, _optimization)

 public:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnDeploy();
  void SpawnPlayer();
  // The player's template made and initialised a little above `spot`, facing its way.
  Player& SpawnPlayerAt(const engine::Transform& spot);
  void SpawnBots();
  void SpawnVehicles();
  // A free vehicle of that side, taken from its pool's offer; null when none is free.
  Vehicle* GetJeep(bool isBlue);
  Vehicle* GetTank(bool isBlue);
  Vehicle* GetHelicopter(bool isBlue);
  void StopMatch();
  void OnMatchValueChanged();
  void OnMatchFinished();

  // Read by the dead bots' clean-up and the ground vehicles.
  engine::Ref<engine::Terrain> Terrain;

  // Every blast of the match (a grenade, a projectile meeting something, an explosive prop)
  // with the character it is credited to, or null; and every explosive prop that went off.
  engine::Event<Character*> OnExplosion;
  engine::Event<Character*> OnPropExploded;

  BulletsPool& bulletsPool() { return _bulletsPool; }
  const BulletsPool& bulletsPool() const { return _bulletsPool; }
  std::vector<BotSpawner>& botSpawners() { return _botSpawners; }
  std::vector<JeepSpawner>& jeepsSpawners() { return _jeepsSpawners; }
  std::vector<TanksSpawner>& tanksSpawners() { return _tanksSpawners; }
  std::vector<HelicopterSpawner>& helicoptersSpawners() { return _helicoptersSpawners; }
  Optimization& optimization() { return _optimization; }
  BloodDecals& bloodDecals() { return _bloodDecals; }
  void SetPlayerPrefab(engine::AssetRef<engine::Prefab> prefab) {
    _playerPrefab = std::move(prefab);
  }

 private:
  // Listens to the match record and fills the bullet pool, once the framework root is up.
  void Begin();
  Velmor::MatchData& Match() const;

  engine::AssetRef<engine::Prefab> _playerPrefab;
  engine::Ref<engine::Camera> _previewCamera;
  std::vector<BotSpawner> _botSpawners;
  std::vector<JeepSpawner> _jeepsSpawners;
  std::vector<TanksSpawner> _tanksSpawners;
  std::vector<HelicopterSpawner> _helicoptersSpawners;
  BulletsPool _bulletsPool;
  Optimization _optimization;
  BloodDecals _bloodDecals;
  // The record this manager listens to; a fresh match record gets a fresh manager.
  std::shared_ptr<Velmor::MatchData> _match;
};
