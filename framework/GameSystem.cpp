/*
 * Offers the three shared records to the injector; an override that skips this base call leaves
 * them unset.
 */
#include "framework/GameSystem.h"

#include "framework/GameConfig.h"
#include "framework/GameData.h"
#include "framework/Injector.h"
#include "framework/PlayerData.h"

namespace Velmor {

void GameSystem::Inject(const Injector& injector) {
  injector.Field(player);
  injector.Field(config);
  injector.Field(game);
}

}  // namespace Velmor
