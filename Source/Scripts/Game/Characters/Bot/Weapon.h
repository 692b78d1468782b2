#pragma once

#include "Source/Scripts/Game/Characters/BodyPart.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Transform.h"

class BulletScript;
class Character;

// A bot's gun: fires one pooled bullet at a target from its muzzle, with a little sideways
// and lengthways spread. A plain record held by the bot.
class Weapon {
 public:
  FLAGFALL_REFLECT(Weapon, void, BulletSpawnPoint, _fireParticle, MaxShootingDistance, WeaponOffset,
                   _damage, _bulletForce, ShootDelay, _spread)

  engine::Ref<engine::Transform> BulletSpawnPoint;
  float MaxShootingDistance = 150;
  // Yaw added to the aim so that the gun, not the body, points at the enemy.
  float WeaponOffset = 0;
  float ShootDelay = 0.15f;

  // Soldiers are aimed at 1.4 above their feet; anything else (the player) at its origin.
  // Nothing is fired when the pool has no free bullet or the gun has no muzzle.
  void Shoot(const engine::Transform& target, Character* shooter);
  engine::Vector3 GetSpread();

  engine::Vector3 targetPosition() const { return _targetPosition; }
  BulletScript* lastBullet() const;
  void SetMuzzle(engine::Transform& muzzle) { BulletSpawnPoint = muzzle; }
  void SetSpread(float spread) { _spread = spread; }
  void SetDamage(const BodyPart::WeaponDamage& damage) { _damage = damage; }

 private:
  engine::Ref<engine::ParticleSystem> _fireParticle;
  BodyPart::WeaponDamage _damage{40, 20, 30, 20};
  float _bulletForce = 300;
  float _spread = 0.03f;
  engine::Vector3 _targetPosition;
  engine::Ref<BulletScript> _bullet;
};
