#include "Source/Scripts/Game/Characters/Player/PlayerWeapon.h"

#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"

int PlayerWeapon::Capacity() const {
  const Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  const std::vector<int>& capacities = bootstrap.PlayerData()->WeaponsMaxAmmo;
  if (_weaponId < 0 || static_cast<std::size_t>(_weaponId) >= capacities.size()) {
    world().log().Error("PlayerWeapon {}: weapon place {} is outside the {} ammunition capacities",
                        name(), _weaponId, capacities.size());
    return 0;
  }
  return capacities[static_cast<std::size_t>(_weaponId)];
}

void PlayerWeapon::Initialize() {
  Velmor::WeaponData& weapon = Velmor::Bootstrap::Require(world()).GameData()->WeaponData;
  weapon.WeaponsAmmo.at(static_cast<std::size_t>(weapon.CurrentWeaponId)) = Capacity();
}

bool PlayerWeapon::TryPickUpAmmo() {
  Velmor::WeaponData& weapon = Velmor::Bootstrap::Require(world()).GameData()->WeaponData;
  int& reserve = weapon.WeaponsAmmo.at(static_cast<std::size_t>(weapon.CurrentWeaponId));
  const int current = reserve;
  const int max = Capacity();
  if (current >= max) return false;
  reserve = max;
  weapon.SetTotalAmmo(max);
  weapon.OnPickedUpAmmo.Raise(max - current);
  return true;
}
