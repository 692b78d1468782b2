#pragma once

#include "Source/Scripts/Game/VehiclePool.h"

// One side's helicopters: a bot is promised one seat, and the vehicle leaves the offer with its
// last seat; a freed one is offered again.
class HelicopterSpawner : public VehiclePool {
 public:
  FLAGFALL_REFLECT(HelicopterSpawner, VehiclePool, _helicoptersCount)

  void Initialize(engine::World& world) { Fill(world, _helicoptersCount); }
  void Spawn() { SpawnOne(); }
  Vehicle* GetFreeHelicopter() { return HandOut(false); }

  void SetCount(int count) { _helicoptersCount = count; }

 protected:
  bool TakesBackFreed() const override { return true; }

 private:
  int _helicoptersCount = 1;
};
