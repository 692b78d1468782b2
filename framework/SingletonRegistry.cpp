/*
 * Looks the registry up in the world and adds it when absent, so callers need no set-up.
 */
#include "framework/SingletonRegistry.h"

#include "engine/scene/World.h"

namespace Velmor {

SingletonRegistry& SingletonRegistry::Of(engine::World& world) {
  if (auto* registry = world.GetSubsystem<SingletonRegistry>()) return *registry;
  return world.AddSubsystem<SingletonRegistry>();
}

}  // namespace Velmor
