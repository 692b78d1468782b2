/*
 * Sets a world up for physics in one call, with the subsystem's own presence as the mark that the
 * work is done.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace engine {

PhysicsWorld& InstallPhysics(World& world) {
  // A repeat call leaves here, before any type is registered a second time.
  if (auto* existing = world.GetSubsystem<PhysicsWorld>()) return *existing;
  world.types().Register<Rigidbody>();
  world.types().Register<BoxCollider>();
  world.types().Register<SphereCollider>();
  world.types().Register<CapsuleCollider>();
  world.types().Register<MeshCollider>();
  world.types().Register<CharacterJoint>();
  // The argument reaches PhysicsWorld's constructor, which keeps references to the world and its
  // layers, so both must outlive the subsystem.
  return world.AddSubsystem<PhysicsWorld>(world);
}

}  // namespace engine
