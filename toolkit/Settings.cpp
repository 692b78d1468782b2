/*
 * Fetches the settings asset through the world's assets; Warn consults it on each call and logs at
 * error level.
 */
#include "toolkit/Settings.h"

#include "engine/scene/World.h"

namespace OrvessaStudio {

const Settings& Settings::Get(engine::World& world) {
  engine::Assets& assets = world.assets();
  return *assets.Load<Settings>(assets.SettingsPath(SETTINGS));
}

void Settings::Warn(engine::World& world, std::string_view message) {
  if (Get(world).ShowWarnings) world.log().Error("{}", message);
}

}  // namespace OrvessaStudio
