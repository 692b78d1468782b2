#pragma once

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "Source/Scripts/Game/Vehicles/Vehicle.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"

// A soldier, the player's or a bot: health 0..100, alive until health first reaches 0, its
// team and the vehicle seat it holds. It is hurt only through its BodyPart zones.
class Character : public engine::Behaviour {
  FLAGFALL_REFLECT(Character, engine::Behaviour, characterType)

 public:
  static constexpr int kMaxHealth = 100;

  engine::Event<int> onHealthChanged;
  // Raised once, at the death.
  engine::Event<Character&> onDied;

  bool alive() const { return _alive; }
  void SetAlive(bool alive) { _alive = alive; }

  int health() const { return _health; }
  // Clamps to 0..100, reports the stored value and, the first time it is 0, dies.
  void SetHealth(int value);

  BodyPart::CharacterType characterType = BodyPart::CharacterType::Player;
  Vehicle::VehicleData VehicleData;
  engine::Event<bool> onCarStateChanged;

 private:
  bool _alive = true;
  int _health = kMaxHealth;
};
