/*
 * Registers the navigation behaviours with a world and adds the subsystem that NavMeshSurface
 * looks up in Start.
 */
#include "engine/navigation/NavigationModule.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/World.h"

namespace engine {

void InstallNavigation(World& world) {
  world.types().Register<NavMeshAgent>();
  world.types().Register<NavMeshSurface>();
  // A subsystem already there is kept, with its mesh and agents.
  if (!world.GetSubsystem<NavigationWorld>()) world.AddSubsystem<NavigationWorld>(world);
}

}  // namespace engine
