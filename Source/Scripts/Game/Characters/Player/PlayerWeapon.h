#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

class HolvaneInputs;

// The base of every gun the player carries: the gun's place among the ammunition capacities
// and the refill of its reserve from an ammunition box. A gun controller calls Initialize when
// it starts; the bare base does so itself.
class PlayerWeapon : public engine::Behaviour {
  FLAGFALL_REFLECT(PlayerWeapon, engine::Behaviour, _weaponId)

 public:
  // The input state to read; the holder sets it when it creates the gun.
  engine::Ref<HolvaneInputs> input;

  int weaponId() const { return _weaponId; }
  // Fills the current slot's reserve from an ammunition box; false (the box stays) when the
  // reserve is already full.
  bool TryPickUpAmmo();

  void Start() override { Initialize(); }

 protected:
  // The current slot's reserve becomes this gun's capacity.
  void Initialize();

  int _weaponId = 0;

 private:
  // This gun's capacity; 0, with an error logged, for a place outside the stored capacities.
  int Capacity() const;
};
