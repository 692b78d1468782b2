#pragma once

#include <string>

#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Sprite.h"

namespace Velmor {

// One row of a weapon table. Id - 11 is the gun's place in PlayerData::WeaponsMaxAmmo.
struct WeaponInfo {
  FLAGFALL_REFLECT(WeaponInfo, void, Id, RewardsToUnlock, UpgradeAmmoStep, MaxAmmo, Icon, Name,
                   Prefab)

  int Id = 0;
  int RewardsToUnlock = 0;
  int UpgradeAmmoStep = 0;
  int MaxAmmo = 0;
  engine::AssetRef<engine::Sprite> Icon;
  std::string Name;
  engine::AssetRef<engine::Prefab> Prefab;
};

}  // namespace Velmor
