#pragma once

#include "Source/Scripts/Game/VehiclePool.h"

// One side's tanks: a bot is given the whole tank, which never comes back to the offer.
class TanksSpawner : public VehiclePool {
 public:
  FLAGFALL_REFLECT(TanksSpawner, VehiclePool, _tanksCount)

  void Initialize(engine::World& world) { Fill(world, _tanksCount); }
  void SpawnJeep() { SpawnOne(); }
  Vehicle* GetFreeTank() { return HandOut(true); }

  void SetCount(int count) { _tanksCount = count; }

 protected:
  bool TakesBackFreed() const override { return false; }

 private:
  int _tanksCount = 1;
};
