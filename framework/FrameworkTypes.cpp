/*
 * Prepares a world for the framework: it sets up the two registries, then registers the component
 * classes by type, so that scenes loaded afterwards can use them.
 */
#include "framework/FrameworkTypes.h"

#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/CameraInstaller.h"
#include "framework/GameConfig.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/GameSystemTypes.h"
#include "framework/InjectionsInstaller.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/SingletonRegistry.h"
#include "framework/UIManager.h"

namespace Velmor {

void RegisterFrameworkTypes(engine::World& world) {
  SingletonRegistry::Of(world);
  GameSystemTypes::Of(world);
  engine::TypeRegistry& types = world.types();
  types.Register<Bootstrap>();
  types.Register<GameStateComponent>();
  types.Register<GameStateInstaller>();
  types.Register<PlayerDataInstaller>();
  types.Register<InjectionsInstaller>();
  types.Register<CameraInstaller>();
  types.Register<UIManager>();
  types.Register<UIScreen>();
  // GameConfig is an asset and not a component, so it gets a loader function instead of an entry
  // among the types.
  world.assets().SetLoader<GameConfig>(&GameConfig::Load);
}

}  // namespace Velmor
