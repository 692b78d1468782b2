/*
 * Applies an explosion in one pass over the colliders that a sphere query returns. Apply announces
 * the blast, then pushes, hurts or ignites what it meets, choosing by component and tag. The roots
 * of soldiers and vehicles already dealt with go into `damaged`, which makes the loop skip their
 * remaining colliders. The static helpers need no Blast, so they can serve other code too.
 */
#include "weapons/Blast.h"

#include <algorithm>

#include "Source/Scripts/Constants.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/Game/Vehicles/Vehicle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "weapons/GasTankScript.h"

using engine::Vector3;

namespace {
constexpr float kPushShare = 0.8f;
constexpr float kUpwardLift = 3;
constexpr float kGroundRay = 50;
}  // namespace

void Blast::Apply(engine::World& world, std::vector<engine::Collider*>& colliders,
                  std::vector<engine::Ref<engine::GameObject>>& damaged) const {
  // Announced before the search, so the match hears of a blast that hits nothing.
  Announce(world, shooter);
  colliders.clear();
  damaged.clear();
  if (auto* physics = world.GetSubsystem<engine::PhysicsWorld>())
    physics->OverlapSphere(centre, radius, colliders);
  const Vehicle* ownVehicle = shooter ? shooter->VehicleData.vehicle.get() : nullptr;
  for (engine::Collider* collider : colliders) {
    engine::GameObject& object = collider->gameObject();
    engine::GameObject& root = object.transform().root().gameObject();
    const auto seen = [&root](const engine::Ref<engine::GameObject>& d) {
      return d.get() == &root;
    };
    // Compares roots, not colliders: a soldier's second body part is skipped entirely, push
    // included.
    if (std::any_of(damaged.begin(), damaged.end(), seen)) continue;
    // A force of 500 pushes with 400.
    if (auto* body = object.GetComponent<engine::Rigidbody>())
      body->AddExplosionForce(force * kPushShare, centre, radius, kUpwardLift);
    const Vector3 direction = DirectionTo(centre, object.transform().position());
    if (object.CompareTag(Constants::BODY_PART_TAG) || object.CompareTag(Constants::PLAYER_TAG)) {
      if (auto* part = object.GetComponent<BodyPart>()) part->Hit(shooter, weaponDamage, direction);
      damaged.emplace_back(&root);
    }
    if (object.CompareTag(Constants::VEHICLE_TAG)) {
      // Only the damage is withheld; the push above has already been applied.
      if (ownVehicle && &ownVehicle->gameObject() == &root) continue;
      if (auto* vehicle = root.GetComponent<Vehicle>()) vehicle->Damage(shooter, toVehicleDamage);
      damaged.emplace_back(&root);
    }
    // Tanks are not entered in `damaged`, so several tanks under one root can each be hit.
    if (setsOffGasTanks && object.CompareTag(Constants::GAS_TANK_TAG))
      if (auto* tank = object.GetComponent<GasTankScript>()) tank->Hit(shooter);
  }
  // The pointers are only good for this step.
  colliders.clear();
}

Vector3 Blast::DirectionTo(const Vector3& from, const Vector3& to) {
  constexpr float kCoincide = 0.00001f;
  const Vector3 offset = to - from;
  const float length = offset.magnitude();
  // Dividing by a length near zero would give a meaningless direction, so coinciding points yield
  // zero.
  return length > kCoincide ? offset / length : Vector3::zero();
}

std::optional<engine::RaycastHit> Blast::GroundBelow(engine::World& world,
                                                     const engine::Transform& self) {
  auto* physics = world.GetSubsystem<engine::PhysicsWorld>();
  if (!physics) return std::nullopt;
  // From a hand's breadth up: a prop's pivot lies on the very surface it stands on.
  constexpr float kAbove = 0.1f;
  std::vector<engine::RaycastHit> hits;
  // The ray is lengthened by the same 0.1 it starts above the pivot, so it still reaches 50 below
  // it.
  physics->RaycastAll(self.position() + Vector3{0, kAbove, 0}, Vector3::down(), kGroundRay + kAbove,
                      hits);
  for (const engine::RaycastHit& hit : hits)
    if (hit.collider && !hit.collider->transform().IsChildOf(self)) return hit;
  return std::nullopt;
}

void Blast::Announce(engine::World& world, Character* shooter) {
  if (MatchManager* manager = MatchManager::Instance(world)) manager->OnExplosion.Raise(shooter);
}
