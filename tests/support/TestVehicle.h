#pragma once

#include <utility>
#include <vector>

#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/Vehicles/Vehicle.h"
#include "engine/math/Vector3.h"

// A two-seat vehicle for tests until the real ones exist: it seats whoever asks while a seat is
// left and stands them up again, keeps where its driver sends it and the damage it takes.
// Register it with the world's types before a template names it.
class TestVehicle : public Vehicle {
  FLAGFALL_REFLECT(TestVehicle, Vehicle)

 public:
  static constexpr int kSeats = 2;

  void Initialize() override {
    ++initialized;
    FreePlacesCount = kSeats;
  }
  void SitDown(Character& character) override {
    if (seated >= kSeats) return;
    ++seated;
    character.VehicleData.vehicle = this;
    character.VehicleData.exitPlace = transform();
    character.VehicleData.driver = seated == 1;
    character.onCarStateChanged.Raise(true);
  }
  void StandUp(Character& character) override {
    --seated;
    character.VehicleData = {};
    character.onCarStateChanged.Raise(false);
  }
  void MoveTo(const engine::Vector3& target) override { driveTarget = target; }
  void Damage(Character* shooter, int damage) override { hits.emplace_back(shooter, damage); }

  int initialized = 0;
  int seated = 0;
  engine::Vector3 driveTarget;
  std::vector<std::pair<Character*, int>> hits;
};
