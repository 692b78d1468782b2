#pragma once

#include <string>
#include <vector>

#include "engine/scene/Reflect.h"
#include "framework/GameSettings.h"
#include "framework/LoadLevelSettings.h"
#include "toolkit/UnlockableItemData.h"
#include "toolkit/UpgradableItemData.h"

namespace Velmor {

// Everything the game remembers between runs, saved as one JSON object.
class PlayerData {
  FLAGFALL_REFLECT(PlayerData, void, ResourcesCounts, UnlockableItemsData, UpgradableItemsData,
                   LoadLevelSettings, GameSettings, Weapons, WeaponsMaxAmmo)

 public:
  static constexpr int kWeaponSlots = 4;
  static constexpr int kGuns = 17;

  // The match setup back in the menu's ranges; what was moved, for the log.
  std::vector<std::string> ClampToRanges() { return LoadLevelSettings.ClampToRanges(); }

  // Empty until the resource system creates it.
  std::vector<int> ResourcesCounts;
  std::vector<OrvessaStudio::UnlockableItemData> UnlockableItemsData;
  std::vector<OrvessaStudio::UpgradableItemData> UpgradableItemsData;
  Velmor::LoadLevelSettings LoadLevelSettings;
  Velmor::GameSettings GameSettings;
  // The chosen weapon of each slot, an index into the matching weapon table.
  std::vector<int> Weapons = std::vector<int>(kWeaponSlots, 0);
  // Each gun's reserve capacity, at WeaponInfo::Id - 11; a stored record keeps its length.
  std::vector<int> WeaponsMaxAmmo = std::vector<int>(kGuns, 0);
};

}  // namespace Velmor
