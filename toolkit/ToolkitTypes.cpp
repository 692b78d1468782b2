/*
 * Makes the toolkit's classes known to a world, so it has to run before anything there looks them
 * up. Plain components go into the type registry, while the resources system goes through the
 * framework's own registration for game systems.
 */
#include "toolkit/ToolkitTypes.h"

#include "engine/scene/World.h"
#include "engine/storage/SettingsAsset.h"
#include "framework/GameSystemTypes.h"
#include "toolkit/Bootstrap.h"
#include "toolkit/ButtonBuy.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ProgressBarWithItems.h"
#include "toolkit/ResourceCounter.h"
#include "toolkit/ResourcesSystem.h"
#include "toolkit/SaveSystem.h"
#include "toolkit/Settings.h"
#include "toolkit/UnlockableItem.h"
#include "toolkit/UpgradableItem.h"

namespace OrvessaStudio {

void RegisterToolkitTypes(engine::World& world) {
  engine::TypeRegistry& types = world.types();
  types.Register<ButtonBuy>();
  types.Register<UnlockableItem>();
  types.Register<ProgressBar>();
  types.Register<ProgressBarWithItems>();
  types.Register<ResourceCounter>();
  types.Register<SaveSystem>();
  types.Register<UpgradableItem>();
  types.Register<Mirevale::Scripts::Systems::Bootstrap>();
  Velmor::RegisterGameSystem<ResourcesSystem>(world);
  // The loader ignores the path it is handed and reads by the SETTINGS name. Settings::Get loads
  // through it, so it must be set before the first set-up check.
  world.assets().SetLoader<Settings>([](engine::Assets& assets, const std::string&) {
    return std::make_shared<Settings>(
        engine::SettingsAsset::Load<Settings>(assets, Settings::SETTINGS));
  });
}

}  // namespace OrvessaStudio
