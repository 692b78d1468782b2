#pragma once

#include "engine/scene/Reflect.h"

namespace OrvessaStudio {

// Unlock progress of one unlockable item, kept in the saved player record.
struct UnlockableItemData {
  FLAGFALL_REFLECT(UnlockableItemData, void, Id, RewardsCount, IsUnlocked)

  int Id = 0;
  int RewardsCount = 0;
  bool IsUnlocked = false;
};

}  // namespace OrvessaStudio
