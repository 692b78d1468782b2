/*
 * Fires a bot's gun. Shoot picks the aim point, takes a bullet from the match's pool, turns it
 * toward the target with a random offset from GetSpread and launches it from the muzzle. The aim
 * point and the last bullet stay stored for callers to read.
 */
#include "Source/Scripts/Game/Characters/Bot/Weapon.h"

#include "Source/Scripts/Constants.h"
#include "Source/Scripts/Game/BulletScript.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {
const engine::Vector3 kChestHeight{0, 1.4f, 0};
}

BulletScript* Weapon::lastBullet() const {
  return _bullet.get();
}

// Needs a muzzle, which Shoot checks first. With _spread 0.03, a shot along world z drifts up to
// about 3 units in x over a distance of 100.
engine::Vector3 Weapon::GetSpread() {
  engine::Random& random = BulletSpawnPoint->world().random();
  const float x = random.Range(-_spread, _spread);
  const float z = random.Range(-_spread, _spread);
  return {x, 0, z};
}

void Weapon::Shoot(const engine::Transform& target, Character* shooter) {
  engine::Transform* muzzle = BulletSpawnPoint.get();
  if (!muzzle) return;
  _targetPosition = target.position();
  if (target.gameObject().CompareTag(Constants::BLUE_BOT_TAG) ||
      target.gameObject().CompareTag(Constants::RED_BOT_TAG))
    _targetPosition += kChestHeight;

  MatchManager* manager = MatchManager::Instance(muzzle->world());
  BulletScript* bullet = manager ? manager->bulletsPool().GetBullet() : nullptr;
  // Stored even when null, so after a failed shot lastBullet does not return an older bullet.
  _bullet = bullet;
  if (!bullet) return;
  const engine::Vector3 from = muzzle->position();
  const engine::Vector3 direction = (_targetPosition - from).normalized() + GetSpread();
  bullet->transform().SetForward(direction);
  bullet->Initialize(shooter, _damage, from, _bulletForce);
  if (engine::ParticleSystem* flash = _fireParticle.get()) flash->Play();
}
