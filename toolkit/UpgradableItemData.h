#pragma once

#include "engine/scene/Reflect.h"

namespace OrvessaStudio {

// Upgrade level of one upgradable item, kept in the saved player record.
struct UpgradableItemData {
  FLAGFALL_REFLECT(UpgradableItemData, void, Id, UpgradeLevel)

  int Id = 0;
  int UpgradeLevel = 0;
};

}  // namespace OrvessaStudio
