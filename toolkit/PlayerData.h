#pragma once

#include <vector>

#include "engine/scene/Reflect.h"
#include "toolkit/UnlockableItemData.h"
#include "toolkit/UpgradableItemData.h"

namespace OrvessaStudio {

// The toolkit's own saved record, apart from the game's: kept by SaveSystem under "data_key".
struct PlayerData {
  FLAGFALL_REFLECT(PlayerData, void, Sounds, Vibration, ResourcesCounts, UnlockableItemsData,
                   UpgradableItemsData)

  bool Sounds = true;
  bool Vibration = true;
  std::vector<int> ResourcesCounts;
  std::vector<UnlockableItemData> UnlockableItemsData;
  std::vector<UpgradableItemData> UpgradableItemsData;
};

}  // namespace OrvessaStudio
