/*
 * Makes a match's bullets up front and lends them out one at a time. Initialize has to run first,
 * since it sets the parent and fills the free list. A shot takes a bullet with GetBullet and
 * launches it with BulletScript::Initialize; when the flight ends, the bullet comes back through
 * RestoreBullet.
 */
#include "Source/Scripts/Game/BulletsPool.h"

#include <algorithm>

#include "Source/Scripts/Game/BulletScript.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"

BulletsPool& BulletsPool::operator=(const BulletsPool& other) {
  if (this != &other) {
    _prefab = other._prefab;
    _count = other._count;
  }
  return *this;
}

void BulletsPool::Initialize(engine::Transform& transform, int botsCount) {
  _transform = transform;
  _effects.SetParent(transform);
  // With 20 bots and 4 bullets each this makes 20 × 4 + 30 = 110.
  SpawnBullets(botsCount * _count + kSpareBullets);
  PrewarmEffects(botsCount);
}

void BulletsPool::PrewarmEffects(int botsCount) {
  const BulletScript* bullet = _prefab ? _prefab->root().GetComponent<BulletScript>() : nullptr;
  if (!bullet) return;
  // About as many of each as the battle shows at once: an effect plays for a second or two.
  const int count = std::max(botsCount, 1);
  if (bullet->bloodPrefab) _effects.Prewarm(*bullet->bloodPrefab, count);
  // The count is split among a surface's variants and rounded up or more: 20 over 3 variants gives
  // 20 / 3 + 1 = 7 of each.
  for (const BulletScript::Effects* effects :
       {&bullet->metalImpactPrefabs, &bullet->dirtImpactPrefabs, &bullet->concreteImpactPrefabs})
    for (const auto& effect : *effects)
      if (effect) _effects.Prewarm(*effect, count / static_cast<int>(effects->size()) + 1);
}

void BulletsPool::Initialize(engine::Transform& transform) {
  Initialize(
      transform,
      Velmor::Bootstrap::Require(transform.world()).PlayerData()->LoadLevelSettings.botsCount);
}

void BulletsPool::SpawnBullets(int count) {
  if (!_prefab) throw std::logic_error("the bullet pool has no bullet template");
  engine::Transform& parent = *_transform;
  engine::World& world = parent.world();
  // A negative count turned into an unsigned size would ask for an enormous reservation.
  _freeBullets.reserve(_freeBullets.size() + static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    engine::GameObject& object = world.Instantiate(*_prefab, engine::Vector3::zero(),
                                                   engine::Quaternion::identity(), &parent);
    auto* bullet = object.GetComponent<BulletScript>();
    if (!bullet)
      throw std::logic_error("the bullet template '" + _prefab.path() + "' has no BulletScript");
    // A raw pointer, so the pool must stay at this address for as long as its bullets can return.
    bullet->_pool = this;
    // A free bullet waits inactive and kinematic, whatever the template says.
    if (engine::Rigidbody* body = bullet->rigidbody()) body->SetIsKinematic(true);
    object.SetActive(false);
    _freeBullets.emplace_back(bullet);
  }
}

// The caller must launch the bullet it gets. Until BulletScript::Initialize sets the flight time,
// Update does nothing, so an unlaunched bullet would never come back.
BulletScript* BulletsPool::GetBullet() {
  while (!_freeBullets.empty()) {
    engine::Ref<BulletScript> bullet = _freeBullets.back();
    _freeBullets.pop_back();
    if (!bullet) continue;  // destroyed by someone else while free
    bullet->gameObject().SetActive(true);
    _currentBullet = bullet;
    ++_bulletsFired;
    return bullet.get();
  }
  return nullptr;
}

// Call once per flight: a bullet listed twice would be handed to two shots.
void BulletsPool::RestoreBullet(BulletScript& bullet) {
  bullet.gameObject().SetActive(false);
  bullet.transform().SetPositionAndRotation(engine::Vector3::zero(),
                                            engine::Quaternion::identity());
  _freeBullets.emplace_back(&bullet);
}
