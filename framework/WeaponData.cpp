/*
 * Stores each new value before raising its event, so a listener that reads the object back sees
 * the new state.
 */
#include "framework/WeaponData.h"

#include <utility>

namespace Velmor {

void WeaponData::SetAmmo(int value) {
  _ammo = value;
  OnValueChanged.Raise(_ammo, _totalAmmo);
}

void WeaponData::SetTotalAmmo(int value) {
  _totalAmmo = value;
  // The event carries both counts, whichever one was set.
  OnValueChanged.Raise(_ammo, _totalAmmo);
}

void WeaponData::SetIcon(std::shared_ptr<const engine::Sprite> value) {
  _icon = std::move(value);
  OnSpriteChanged.Raise(_icon);
}

void WeaponData::SetAiming(bool value) {
  if (IsAiming == value) return;
  IsAiming = value;
  OnAimingChanged.Raise(value);
}

}  // namespace Velmor
