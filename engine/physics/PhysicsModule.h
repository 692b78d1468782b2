#pragma once

namespace engine {

class PhysicsWorld;
class World;

// Registers the physics components (Rigidbody and the colliders) and adds the PhysicsWorld
// subsystem, once; returns it.
PhysicsWorld& InstallPhysics(World& world);

}  // namespace engine
