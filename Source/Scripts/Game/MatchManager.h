#pragma once

#include <memory>

#include "Source/Scripts/Game/BulletsPool.h"
#include "Source/Scripts/Game/Optimization.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "framework/GameStateID.h"
#include "framework/Singleton.h"

class Vehicle;
class Player;
namespace Velmor {
class MatchData;
}

// One per map: deploys the player at a blue control point, starts the battle on the first
// deploy and ends the match when a side holds every point or reaches the victory score.
// Bot and vehicle spawners join with the bots and the vehicles: until then the battle has
// none, and the vehicle queries answer none.
class MatchManager : public Velmor::Singleton<MatchManager> {
  FLAGFALL_REFLECT(MatchManager, Velmor::Singleton<MatchManager>, _playerPrefab, _previewCamera,
                   _bulletsPool, _optimization)

 public:
  void Start() override;
  void OnDestroy() override;

  void OnDeploy();
  void SpawnPlayer();
  void SpawnBots();
  void SpawnVehicles();
  Vehicle* GetJeep(bool isBlue) const;
  Vehicle* GetTank(bool isBlue) const;
  Vehicle* GetHelicopter(bool isBlue) const;
  void StopMatch();
  void OnMatchValueChanged();
  void OnMatchFinished();

  BulletsPool& bulletsPool() { return _bulletsPool; }
  Optimization& optimization() { return _optimization; }
  void SetPlayerPrefab(engine::AssetRef<engine::Prefab> prefab) {
    _playerPrefab = std::move(prefab);
  }

 private:
  Velmor::MatchData& Match() const;

  engine::AssetRef<engine::Prefab> _playerPrefab;
  engine::Ref<engine::Camera> _previewCamera;
  BulletsPool _bulletsPool;
  Optimization _optimization;
  // The record this manager listens to; a fresh match record gets a fresh manager.
  std::shared_ptr<Velmor::MatchData> _match;
};
