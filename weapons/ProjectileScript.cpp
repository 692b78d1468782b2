/*
 * Takes an explosive from launch to removal. Initialize gives an unpropelled one its push and
 * starts the despawn timer, while FixedUpdate turns the body along its velocity and launches a
 * propelled one. A collision or the end of ExplodeSelf's wait puts it out through Extinguish, and
 * the object then lingers for destroyDelay before it is destroyed.
 */
#include "weapons/ProjectileScript.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "engine/physics/Collision.h"
#include "engine/scene/World.h"
#include "weapons/Blast.h"

using engine::Vector3;

void ProjectileScript::Initialize(Character* shooter, const BodyPart::WeaponDamage& weaponDamage,
                                  Vector3 direction) {
  _shooter = shooter;
  _weaponDamage = weaponDamage;
  // A propelled projectile ignores `direction` and is pushed along its own forward axis in
  // FixedUpdate.
  if (!useConstantForce) {
    if (direction == Vector3::zero()) direction = transform().forward();
    if (engine::Rigidbody* body = _rigidbody.get()) body->AddForce(direction * force);
  }
  StartCoroutine(DestroyTimer());
}

void ProjectileScript::FixedUpdate() {
  engine::Rigidbody* body = _rigidbody.get();
  if (!body) return;
  const Vector3 velocity = body->velocity();
  // A body slower than about 0.00001 units a second has no usable heading, so it keeps its
  // rotation.
  if (velocity.sqrMagnitude() >= 9.9999994e-11f)
    transform().SetRotation(engine::Quaternion::LookRotation(velocity));
  if (useConstantForce && !hasStartedExplode) {
    body->AddForce(transform().forward() * constantForceSpeed);
    StartCoroutine(ExplodeSelf());
    hasStartedExplode = true;
  }
}

// Can run twice, at the contact and again when ExplodeSelf's wait ends.
void ProjectileScript::Extinguish() {
  if (engine::MeshRenderer* model = _meshRenderer.get()) model->SetEnabled(false);
  if (engine::Rigidbody* body = _rigidbody.get()) body->SetIsKinematic(true);
  if (engine::Collider* collider = _collider.get()) collider->SetIsTrigger(true);
  if (usesParticles) {
    if (engine::ParticleSystem* smoke = smokeParticles.get()) smoke->Stop();
    if (engine::ParticleSystem* flame = flameParticles.get()) flame->Stop();
  }
}

void ProjectileScript::OnCollisionEnter(const engine::Collision& collision) {
  // Several contacts may arrive in the step that brought it down: the first one blows it up.
  if (hasCollided) return;
  hasCollided = true;
  Extinguish();
  StartCoroutine(DestroyTimerAfterCollision());
  engine::World& w = world();
  if (explosionPrefab) {
    // Without contact points the effect appears at the projectile itself, facing back the way it
    // came.
    const Vector3 point =
        collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    const Vector3 normal =
        collision.contacts.empty() ? -transform().forward() : collision.contacts.front().normal;
    w.Instantiate(*explosionPrefab, point, engine::Quaternion::LookRotation(normal));
  }
  // The damage is centred on the projectile's position, not on the contact point the effect uses.
  const Blast blast{transform().position(), radius,           power, _shooter.get(),
                    _weaponDamage,          _toVehicleDamage, false};
  blast.Apply(w, _colliders, _damaged);
}

engine::Routine ProjectileScript::DestroyTimer() {
  co_await engine::WaitForSeconds{despawnTime};
  world().Destroy(gameObject());
}

engine::Routine ProjectileScript::DestroyTimerAfterCollision() {
  co_await engine::WaitForSeconds{destroyDelay};
  world().Destroy(gameObject());
}

// A collision does not stop this wait, so hasCollided is tested to keep a lingering projectile
// from showing a second effect.
engine::Routine ProjectileScript::ExplodeSelf() {
  co_await engine::WaitForSeconds{explodeAfter};
  // An effect only: out of reach of everything, it hurts nothing.
  if (!hasCollided && explosionPrefab)
    world().Instantiate(*explosionPrefab, transform().position(), transform().rotation());
  Extinguish();
  co_await engine::WaitForSeconds{destroyDelay};
  world().Destroy(gameObject());
}
