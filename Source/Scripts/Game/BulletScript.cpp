/*
 * Carries a bullet from launch to its end, with `_destroyTime` as both countdown and state: above
 * zero the bullet is in flight, otherwise it is idle. Initialize sets it, Update runs it down, and
 * OnCollisionEnter deals with the first contact. Timeout, leaving the map and contact all end in
 * Restore, which zeroes it before giving the bullet back, so later calls for the same flight
 * return at once.
 */
#include "Source/Scripts/Game/BulletScript.h"

#include "Source/Scripts/Constants.h"
#include "Source/Scripts/Game/BulletsPool.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/Vehicles/Vehicle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"
#include "weapons/ExplosiveBarrelScript.h"
#include "weapons/GasTankScript.h"

using engine::Vector3;

void BulletScript::Initialize(Character* shooter, const BodyPart::WeaponDamage& weaponDamage,
                              const Vector3& position, float force) {
  _shooter = shooter;
  _weaponDamage = weaponDamage;
  transform().SetPosition(position);
  // Cleared after the move, or the trail would stretch from the old place to the new one.
  if (_trail) _trail->Clear();
  const Vector3 forward = transform().forward();
  if (_rigidbody) {
    // Restore leaves the body kinematic, so it is made dynamic again before it gets its velocity.
    _rigidbody->SetIsKinematic(false);
    _rigidbody->SetVelocity(forward * force);
  }
  // Kept because the impact may already have changed the body's velocity when the contact is
  // handled.
  _direction = forward;
  _destroyTime = destroyAfter;
}

void BulletScript::Update() {
  if (_destroyTime <= 0) return;
  _destroyTime -= world().time().deltaTime;
  // A bullet that missed would otherwise fly on over empty land for the rest of its lifetime,
  // costing a body in flight at every step.
  if (_destroyTime <= 0 || LeftTheBattlefield()) Restore();
}

bool BulletScript::LeftTheBattlefield() {
  // Room above the highest thing standing for whatever flies there.
  constexpr float kSky = 200;
  // Only a straight flight never turns back; a falling one might.
  if (!_rigidbody || _rigidbody->useGravity()) return false;
  engine::PhysicsWorld* physics = world().GetSubsystem<engine::PhysicsWorld>();
  const std::optional<engine::Bounds> ground = physics ? physics->StaticBounds() : std::nullopt;
  if (!ground) return false;
  const Vector3 at = transform().position();
  const Vector3 velocity = _rigidbody->velocity();
  const Vector3 min = ground->min();
  // Only the top is raised: with colliders up to y = 40, a bullet climbing past 240 is gone.
  // Sideways, with the map ending at x = 100, one at 120 counts as gone when moving outward and
  // not when heading back.
  const Vector3 max = ground->max() + Vector3{0, kSky, 0};
  for (int axis = 0; axis < 3; ++axis)
    if ((at[axis] < min[axis] && velocity[axis] <= 0) ||
        (at[axis] > max[axis] && velocity[axis] >= 0))
      return true;
  return false;
}

void BulletScript::Restore() {
  if (_trail) _trail->Clear();
  _destroyTime = 0;
  if (_rigidbody) _rigidbody->SetIsKinematic(true);
  if (_pool)
    _pool->RestoreBullet(*this);
  else
    gameObject().SetActive(false);
}

bool BulletScript::HitEffects() const {
  Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  return bootstrap && bootstrap->PlayerData() && bootstrap->PlayerData()->GameSettings.HitEffects;
}

void BulletScript::ShowEffect(const Effects& effects, const Vector3& normal,
                              engine::Transform* parent) {
  if (effects.empty()) return;
  const auto index =
      static_cast<std::size_t>(world().random().Range(0, static_cast<int>(effects.size())));
  if (effects[index]) Show(*effects[index], normal, parent);
}

void BulletScript::Show(const engine::Prefab& effect, const Vector3& normal,
                        engine::Transform* parent) {
  const Vector3 at = transform().position();
  const engine::Quaternion facing = engine::Quaternion::LookRotation(normal);
  if (_pool)
    _pool->effects().Show(effect, at, facing, parent);
  else
    world().Instantiate(effect, at, facing, parent);
}

void BulletScript::OnCollisionEnter(const engine::Collision& collision) {
  // One contact per flight: a bullet that has already returned ignores the rest of its step.
  if (_destroyTime <= 0 || !collision.collider) return;
  engine::GameObject& hit = collision.collider->gameObject();
  // Vehicles and surfaces are recognised by the tag of the rigidbody's object, if there is one, so
  // any collider of a vehicle counts; hit zones, barrels and tanks go by the collider's own tag.
  engine::GameObject& body = collision.rigidbody ? collision.rigidbody->gameObject() : hit;
  // With no contact point, the normal is taken to face back along the flight.
  const Vector3 normal =
      collision.contacts.empty() ? -_direction : collision.contacts.front().normal;
  Character* shooter = _shooter.get();

  if (hit.CompareTag(Constants::PLAYER_TAG) || hit.CompareTag(Constants::BODY_PART_TAG)) {
    if (auto* part = hit.GetComponent<BodyPart>()) part->Hit(shooter, _weaponDamage, _direction);
    // Blood shows whatever the hit-effects setting says.
    if (bloodPrefab) Show(*bloodPrefab, normal);
  } else if (hit.CompareTag(Constants::EXPLOSIVE_BARREL_TAG)) {
    if (auto* barrel = hit.GetComponent<ExplosiveBarrelScript>()) barrel->Explode(shooter);
  } else if (hit.CompareTag(Constants::GAS_TANK_TAG)) {
    if (auto* tank = hit.GetComponent<GasTankScript>()) tank->Hit(shooter);
  } else if (body.CompareTag(Constants::VEHICLE_TAG)) {
    // The effect is a child of the vehicle, so it moves with it.
    if (HitEffects()) ShowEffect(metalImpactPrefabs, normal, &body.transform());
    // Looked up at the top of the hierarchy, and damaged by the Head figure wherever the hit
    // landed, whether or not effects are shown.
    if (auto* vehicle = body.transform().root().gameObject().GetComponent<Vehicle>())
      vehicle->Damage(shooter, _weaponDamage.Head);
  } else if (HitEffects()) {
    if (body.CompareTag(Constants::METAL_TAG))
      ShowEffect(metalImpactPrefabs, normal);
    else if (body.CompareTag(Constants::DIRT_TAG) || body.CompareTag(Constants::ENVIRONMENT_TAG))
      ShowEffect(dirtImpactPrefabs, normal);
    else if (body.CompareTag(Constants::CONCRETE_TAG))
      ShowEffect(concreteImpactPrefabs, normal);
  }
  // Last, because the effects above are placed at the bullet's position; an untagged surface ends
  // the flight too.
  Restore();
}
