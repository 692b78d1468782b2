#pragma once

#include <memory>
#include <vector>

#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

class Vehicle;

namespace engine {
class World;
}

// What the three vehicle spawners share: one side's vehicles of one kind, made on free spots,
// handed out to bots, taken back when freed, and replaced on a free spot when a wreck is
// removed. A plain record held by the match manager.
class VehiclePool {
 public:
  FLAGFALL_REFLECT(VehiclePool, void, _spawnPoints, _prefab, IsBlue)

  // The side whose bots may take these vehicles.
  bool IsBlue = false;

  VehiclePool() = default;
  // A copy (a copied match manager) has vehicles of its own: none yet.
  VehiclePool(const VehiclePool& other);
  VehiclePool& operator=(const VehiclePool& other);
  virtual ~VehiclePool();

  std::size_t freeCount() const { return _free.size(); }
  std::size_t freeSpotCount() const { return _freeSpawnPoints.size(); }
  void SetPrefab(engine::AssetRef<engine::Prefab> prefab) { _prefab = std::move(prefab); }
  std::vector<engine::Ref<engine::Transform>>& spawnPoints() { return _spawnPoints; }

 protected:
  // Makes `count` vehicles on distinct free spots.
  void Fill(engine::World& world, int count);
  void SpawnOne();
  // The last free vehicle: a seat of it promised (`wholeVehicle` false: it leaves the free list
  // with its last seat) or the whole of it; null when none is free.
  Vehicle* HandOut(bool wholeVehicle);
  void OnWreckRemoved(Vehicle& vehicle);
  void OnFreed(Vehicle& vehicle);
  // Whether the pool takes freed vehicles back (jeeps and helicopters do, tanks do not).
  virtual bool TakesBackFreed() const = 0;

 private:
  void Unsubscribe();

  std::vector<engine::Ref<engine::Transform>> _spawnPoints;
  engine::AssetRef<engine::Prefab> _prefab;
  std::vector<engine::Ref<engine::Transform>> _freeSpawnPoints;
  std::vector<engine::Ref<Vehicle>> _free;
  std::vector<engine::Ref<Vehicle>> _made;
  engine::World* _world = nullptr;
};
