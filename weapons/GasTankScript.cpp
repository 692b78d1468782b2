/*
 * Drives a gas tank from its first hit to its blast. Every Hit updates the shooter, pushes and
 * turns the tank and raises the hiss, while the first one also lights it and starts
 * ExplosionSequence. That routine waits out the fuse, then leaves the wreck, applies the blast and
 * destroys the tank.
 */
#include "weapons/GasTankScript.h"

#include <algorithm>

#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "weapons/Blast.h"

using engine::Vector3;

namespace {
constexpr float kBurningLight = 3;
}

void GasTankScript::Start() {
  if (engine::Light* light = lightObject.get()) light->intensity = 0;
  // Drawn once per tank, so its sideways turn keeps the same direction from hit to hit.
  randomValue = static_cast<float>(world().random().Range(-50, 50));
}

void GasTankScript::Hit(Character* shooter) {
  const float dt = world().time().deltaTime;
  _shooter = shooter;
  isHit = true;
  // The turn grows by one frame's time per hit up to the cap: three hits at 0.02 seconds give
  // 0.06, if maxRotationSpeed allows it.
  randomRotationValue = std::min(randomRotationValue + dt, maxRotationSpeed);
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>())
    body->AddRelativeForce({0, -moveSpeed * 50 * dt, 0});
  transform().Rotate({randomRotationValue, 0, randomValue * rotationSpeed * dt});
  if (engine::ParticleSystem* flame = flameParticles.get()) flame->Play();
  if (engine::ParticleSystem* smoke = smokeParticles.get()) smoke->Play();
  if (engine::AudioSource* hiss = flameSound.get()) {
    hiss->pitch += audioPitchIncrease * dt;
    if (!audioHasPlayed) {
      hiss->Play();
      audioHasPlayed = true;
    }
  }
  // Everything below belongs to the first hit; later ones must not restart the fuse.
  if (routineStarted) return;
  StartCoroutine(ExplosionSequence());
  routineStarted = true;
  if (engine::Light* light = lightObject.get()) {
    light->intensity = kBurningLight;
    // Kept off while it is dark: an unlit light would still take one of the scene's few lights.
    light->SetEnabled(true);
  }
}

void GasTankScript::OnCollisionEnter(const engine::Collision&) {
  if (engine::AudioSource* sound = impactSound.get()) sound->Play();
}

engine::Routine GasTankScript::ExplosionSequence() {
  co_await engine::WaitForSeconds{explosionTimer};
  engine::World& w = world();
  // Read after the wait, because the hits may have moved the tank since it caught fire.
  const Vector3 at = transform().position();
  const engine::Quaternion facing = transform().rotation();
  if (destroyedGasTankPrefab) w.Instantiate(*destroyedGasTankPrefab, at, facing);
  Character* shooter = _shooter.get();
  const Blast blast{at,  explosionRadius, explosionForce, shooter, _weaponDamage, _toVehicleDamage,
                    true};
  blast.Apply(w, _colliders, _damaged);
  if (explosionPrefab) w.Instantiate(*explosionPrefab, at, facing);
  if (MatchManager* manager = MatchManager::Instance(w)) manager->OnPropExploded.Raise(shooter);
  w.Destroy(gameObject());
}
