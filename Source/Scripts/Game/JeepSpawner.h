#pragma once

#include "Source/Scripts/Game/VehiclePool.h"

// One side's jeeps: a bot is promised one seat, and the vehicle leaves the offer with its last
// seat; a freed one is offered again.
class JeepSpawner : public VehiclePool {
 public:
  FLAGFALL_REFLECT(JeepSpawner, VehiclePool, _jeepsCount)

  void Initialize(engine::World& world) { Fill(world, _jeepsCount); }
  void Spawn() { SpawnOne(); }
  Vehicle* GetFreeJeep() { return HandOut(false); }

  void SetCount(int count) { _jeepsCount = count; }

 protected:
  bool TakesBackFreed() const override { return true; }

 private:
  int _jeepsCount = 1;
};
