#pragma once

#include <vector>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

class Character;

// A fired explosive: the launcher's grenade, the rocket, the tank's shell, the helicopter's
// rockets. It flies under physics facing its velocity and blows up at its first contact,
// hurting each soldier and vehicle in reach once and pushing rigid bodies away. A propelled one
// gets its push in its first physics step and destroys itself on a timer if it meets nothing.
class ProjectileScript : public engine::Behaviour {
  FLAGFALL_REFLECT(ProjectileScript, engine::Behaviour, _rigidbody, _meshRenderer, _collider,
                   useConstantForce, constantForceSpeed, explodeAfter, _toVehicleDamage, force,
                   despawnTime, explosionPrefab, radius, power, usesParticles, smokeParticles,
                   flameParticles, destroyDelay)

 public:
  bool useConstantForce = false;
  float constantForceSpeed = 0;
  float explodeAfter = 0;
  float force = 5000;
  float despawnTime = 30;
  engine::AssetRef<engine::Prefab> explosionPrefab;
  float radius = 50;
  float power = 250;
  bool usesParticles = false;
  engine::Ref<engine::ParticleSystem> smokeParticles;
  engine::Ref<engine::ParticleSystem> flameParticles;
  float destroyDelay = 0;
  bool hasStartedExplode = false;
  bool hasCollided = false;
  bool explodeSelf = false;  // kept for the template

  // Right after the projectile is made. A zero `direction` stands for its own forward axis.
  void Initialize(Character* shooter, const BodyPart::WeaponDamage& weaponDamage,
                  engine::Vector3 direction);

  Character* shooter() const { return _shooter.get(); }

  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine DestroyTimer();
  engine::Routine DestroyTimerAfterCollision();
  engine::Routine ExplodeSelf();
  // Hidden, no longer moved by physics and touching nothing more.
  void Extinguish();

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  engine::Ref<engine::Collider> _collider;
  int _toVehicleDamage = 0;
  engine::Ref<Character> _shooter;
  BodyPart::WeaponDamage _weaponDamage;
  std::vector<engine::Collider*> _colliders;
  std::vector<engine::Ref<engine::GameObject>> _damaged;
};
