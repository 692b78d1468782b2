#pragma once

#include <array>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"
#include "framework/WeaponInfo.h"

class HolvaneInputs;
class PlayerWeapon;

// The player's three guns of the chosen loadout, created under the gun camera when the player
// starts, one shown at a time. The weapon key moves on to the next slot whatever key it was;
// touching an ammunition box refills the gun in hand.
class PlayerWeapons : public engine::Behaviour {
  FLAGFALL_REFLECT(PlayerWeapons, engine::Behaviour, _parent)

 public:
  static constexpr int kSlots = 3;

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // The weapon key, from the input state.
  void OnWeaponsClick();
  // Puts all three guns away (for a control or an animation event of the scene).
  void Hide();
  void TurnOneFirst() { TurnOn(0); }
  void TurnOnSecond() { TurnOn(1); }
  void TurnOnThird() { TurnOn(2); }

  PlayerWeapon* currentWeapon() const { return _currentWeapon.get(); }
  PlayerWeapon* weapon(int slot) const;

 private:
  void TurnOn(int slot);
  void PickUpAmmo(engine::GameObject& box);

  engine::Ref<engine::Transform> _parent;
  engine::Ref<HolvaneInputs> _input;
  engine::Ref<PlayerWeapon> _firstPlayerWeapon;
  engine::Ref<PlayerWeapon> _secondPlayerWeapon;
  engine::Ref<PlayerWeapon> _thirdPlayerWeapon;
  engine::Ref<PlayerWeapon> _currentWeapon;
  std::array<Velmor::WeaponInfo, 4> _weapons;
};
