#pragma once

namespace engine {

class World;

// Registers NavMeshAgent and adds the NavigationWorld subsystem. Give it a mesh with
// NavigationWorld::SetNavMesh (baked, cached, or from the world's colliders).
void InstallNavigation(World& world);

}  // namespace engine
