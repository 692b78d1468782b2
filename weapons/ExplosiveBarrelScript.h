#pragma once

#include <vector>

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

class Character;

namespace engine {
class Collider;
}

// An explosive barrel: a shot sets it off a moment later. It leaves a wreck, hurts and pushes
// what is near in the name of whoever shot it last, and sets gas tanks burning (not barrels).
class ExplosiveBarrelScript : public engine::Behaviour {
  FLAGFALL_REFLECT(ExplosiveBarrelScript, engine::Behaviour, explosionPrefab, destroyedBarrelPrefab,
                   minTime, maxTime, explosionRadius, explosionForce, _toVehicleDamage,
                   _weaponDamage)

 public:
  float randomTime = 0;
  bool routineStarted = false;
  bool explode = false;  // set when shot; nothing reads it
  engine::AssetRef<engine::Prefab> explosionPrefab;
  engine::AssetRef<engine::Prefab> destroyedBarrelPrefab;
  float minTime = 0.05f;
  float maxTime = 0.25f;
  float explosionRadius = 12.5f;
  float explosionForce = 4000;

  // A bullet touched the barrel; later shots before the blast only change who is credited.
  void Explode(Character* shooter);

  Character* shooter() const { return _shooter.get(); }

 private:
  engine::Routine ExplosionSequence();

  int _toVehicleDamage = 0;
  engine::Ref<Character> _shooter;
  BodyPart::WeaponDamage _weaponDamage;
  std::vector<engine::Collider*> _colliders;
  std::vector<engine::Ref<engine::GameObject>> _damaged;
};
