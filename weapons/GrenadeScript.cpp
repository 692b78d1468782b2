/*
 * Throws a grenade and blows it up when its fuse ends. Initialize applies the random force and
 * spin and starts ExplosionTimer, so a grenade that is never initialised never goes off. The timer
 * shows the effect, announces the blast, then goes through the colliders in reach to hurt soldiers
 * and vehicles, and destroys the grenade last.
 */
#include "weapons/GrenadeScript.h"

#include "Source/Scripts/Constants.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/Vehicles/Vehicle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "weapons/Blast.h"

using engine::Vector3;

void GrenadeScript::Initialize(Character* shooter) {
  _shooter = shooter;
  engine::Random& random = world().random();
  throwForce = random.Range(minimumForce, maximumForce);
  const int spin = random.Range(500, 1500);
  if (engine::Rigidbody* body = _rigidbody.get()) {
    // Torque about the right axis makes it tumble end over end along its flight.
    body->AddTorque(transform().right() * static_cast<float>(spin));
    body->AddForce(transform().forward() * throwForce);
  }
  StartCoroutine(ExplosionTimer());
}

void GrenadeScript::OnCollisionEnter(const engine::Collision&) {
  if (engine::AudioSource* sound = impactSound.get()) sound->Play();
}

engine::Routine GrenadeScript::ExplosionTimer() {
  co_await engine::WaitForSeconds{grenadeTimer};
  engine::World& w = world();
  const Vector3 at = transform().position();
  if (engine::GameObject* effect = _explosionPrefab.get()) {
    // Shown on the ground under the grenade; with no ground in reach there is nothing to see,
    // and the effect goes with the grenade.
    if (const auto ground = Blast::GroundBelow(w, transform())) {
      engine::Transform& t = effect->transform();
      // Detached first, since the effect is a child and would be destroyed along with the grenade.
      t.SetParent(nullptr);
      t.SetPositionAndRotation(
          ground->point, engine::Quaternion::FromToRotation(Vector3::forward(), ground->normal));
      effect->SetActive(true);
    }
  }
  Character* shooter = _shooter.get();
  Blast::Announce(w, shooter);
  _colliders.clear();
  if (auto* physics = w.GetSubsystem<engine::PhysicsWorld>())
    physics->OverlapSphere(at, radius, _colliders);
  for (engine::Collider* collider : _colliders) {
    engine::GameObject& object = collider->gameObject();
    if (object.CompareTag(Constants::BODY_PART_TAG) || object.CompareTag(Constants::PLAYER_TAG)) {
      _direction = Blast::DirectionTo(at, object.transform().position());
      if (auto* part = object.GetComponent<BodyPart>())
        part->Hit(shooter, _weaponDamage, _direction);
    }
    // The collider may sit on a child object, so the Vehicle is looked for on the root of its
    // hierarchy.
    if (object.CompareTag(Constants::VEHICLE_TAG))
      if (auto* vehicle = object.transform().root().gameObject().GetComponent<Vehicle>())
        vehicle->Damage(shooter, _carDamage);
  }
  // These are raw pointers, so none are kept past the blast.
  _colliders.clear();
  w.Destroy(gameObject());
}
