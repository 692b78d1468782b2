#pragma once

#include <vector>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

class Character;

namespace engine {
class Collider;
}

// The hand grenade: thrown with a random force and spin, it clinks on every bounce and blows up
// when its fuse runs out. It keeps no record of what it hurt: a soldier is hit once for each of
// its hit zones in reach, a vehicle once for each of its colliders. It pushes nothing.
class GrenadeScript : public engine::Behaviour {
  FLAGFALL_REFLECT(GrenadeScript, engine::Behaviour, _rigidbody, _explosionPrefab, _carDamage,
                   grenadeTimer, radius, power, minimumForce, maximumForce, _weaponDamage,
                   impactSound)

 public:
  float grenadeTimer = 5;
  float radius = 25;
  float power = 350;  // kept for the template; the grenade pushes nothing
  float minimumForce = 1500;
  float maximumForce = 2500;
  engine::Ref<engine::AudioSource> impactSound;
  float throwForce = 0;  // drawn at the throw

  // Right after the grenade is made at the thrower's grenade point.
  void Initialize(Character* shooter);

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine ExplosionTimer();

  engine::Ref<engine::Rigidbody> _rigidbody;
  // The effect, a child kept off until the blast.
  engine::Ref<engine::GameObject> _explosionPrefab;
  int _carDamage = 0;
  BodyPart::WeaponDamage _weaponDamage;
  std::vector<engine::Collider*> _colliders;
  engine::Vector3 _direction;
  engine::Ref<Character> _shooter;
};
