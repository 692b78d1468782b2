#pragma once

#include <array>
#include <memory>

#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"

namespace Velmor {

// The player's current weapon, for the heads-up display. The setters announce every assignment,
// also of an unchanged value.
class WeaponData {
 public:
  engine::Event<int, int> OnValueChanged;  // (ammo, totalAmmo)
  engine::Event<const std::shared_ptr<const engine::Sprite>&> OnSpriteChanged;
  std::array<int, 3> WeaponsAmmo{};  // reserve of each gun slot
  engine::Event<int> OnPickedUpAmmo;
  int CurrentWeaponId = 0;
  int PlayerCurrentWeaponPrefabId = 0;
  // A sniper's scope is open. Written through SetAiming, which tells the display of a change.
  bool IsAiming = false;
  engine::Event<bool> OnAimingChanged;

  int Ammo() const { return _ammo; }
  void SetAmmo(int value);
  int TotalAmmo() const { return _totalAmmo; }
  void SetTotalAmmo(int value);
  const std::shared_ptr<const engine::Sprite>& Icon() const { return _icon; }
  void SetIcon(std::shared_ptr<const engine::Sprite> value);
  // Raises OnAimingChanged only when the value changes: a scope held open writes it each frame.
  void SetAiming(bool value);

 private:
  int _ammo = 0;
  int _totalAmmo = 0;
  std::shared_ptr<const engine::Sprite> _icon;
};

}  // namespace Velmor
