#pragma once

#include <vector>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "engine/audio/AudioSource.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

class Character;

namespace engine {
class Collider;
}

// A gas tank: the first hit sets it burning, and every hit makes it jerk and hiss higher; a
// fixed time after the first it blows up, leaves a wreck, hurts and pushes what is near in the
// name of whoever hit it last, and sets the tanks in reach burning in turn.
class GasTankScript : public engine::Behaviour {
  FLAGFALL_REFLECT(GasTankScript, engine::Behaviour, explosionPrefab, destroyedGasTankPrefab,
                   explosionTimer, rotationSpeed, maxRotationSpeed, moveSpeed, audioPitchIncrease,
                   explosionRadius, explosionForce, _toVehicleDamage, lightObject, flameParticles,
                   smokeParticles, flameSound, impactSound, _weaponDamage)

 public:
  float randomRotationValue = 0;
  float randomValue = 0;
  bool routineStarted = false;
  bool isHit = false;  // set when hit; nothing reads it
  engine::AssetRef<engine::Prefab> explosionPrefab;
  engine::AssetRef<engine::Prefab> destroyedGasTankPrefab;
  float explosionTimer = 0;
  float rotationSpeed = 0;
  float maxRotationSpeed = 0;
  float moveSpeed = 0;
  float audioPitchIncrease = 0.5f;
  float explosionRadius = 12.5f;
  float explosionForce = 4000;
  engine::Ref<engine::Light> lightObject;
  engine::Ref<engine::ParticleSystem> flameParticles;
  engine::Ref<engine::ParticleSystem> smokeParticles;
  engine::Ref<engine::AudioSource> flameSound;
  engine::Ref<engine::AudioSource> impactSound;
  bool audioHasPlayed = false;

  // A bullet or a blast reached the tank.
  void Hit(Character* shooter);

  Character* shooter() const { return _shooter.get(); }

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine ExplosionSequence();

  int _toVehicleDamage = 0;
  engine::Ref<Character> _shooter;
  BodyPart::WeaponDamage _weaponDamage;
  std::vector<engine::Collider*> _colliders;
  std::vector<engine::Ref<engine::GameObject>> _damaged;
};
