#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Reflect.h"
#include "framework/WeaponInfo.h"

namespace engine {
class Assets;
}

namespace Velmor {

// The configuration asset: the weapons offered for each loadout slot, in slot order. Read-only
// at run time.
class GameConfig {
  FLAGFALL_REFLECT(GameConfig, void, FirstWeapon, SecondWeapon, ThirdWeapon, ThrowWeapon)

 public:
  std::vector<WeaponInfo> FirstWeapon;
  std::vector<WeaponInfo> SecondWeapon;
  std::vector<WeaponInfo> ThirdWeapon;
  std::vector<WeaponInfo> ThrowWeapon;

  // The asset loader: strict, so a bad row stops loading with a LoadError naming the file.
  static std::shared_ptr<GameConfig> Load(engine::Assets& assets, const std::string& path);
};

}  // namespace Velmor
