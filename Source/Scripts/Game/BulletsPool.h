#pragma once

#include <vector>

#include "Source/Scripts/Game/EffectsPool.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"

class BulletScript;

namespace engine {
class Transform;
}

// The one bullet pool of a match: a fixed set of bullets made when the match starts and reused
// for every shot, handed out as a stack (the last returned goes out first). A plain record held
// by the match manager; its bullets are children of the manager's object and die with it.
class BulletsPool {
 public:
  FLAGFALL_REFLECT(BulletsPool, void, _prefab, _count)

  // Extra bullets beyond `_count` per bot, for the player and the helicopters.
  static constexpr int kSpareBullets = 30;

  BulletsPool() = default;
  // A copy (a copied match manager) starts empty: bullets belong to one pool.
  BulletsPool(const BulletsPool& other) : _prefab(other._prefab), _count(other._count) {}
  BulletsPool& operator=(const BulletsPool& other);

  // Parents the bullets under `transform` and makes botsCount × _count + 30 of them.
  void Initialize(engine::Transform& transform, int botsCount);
  // The same, with the bots count of the player's match setup.
  void Initialize(engine::Transform& transform);

  // The last free bullet, activated; null when none is free (the pool never grows).
  BulletScript* GetBullet();
  void RestoreBullet(BulletScript& bullet);

  std::size_t freeCount() const { return _freeBullets.size(); }
  // Bullets handed out since the pool was made.
  long bulletsFired() const { return _bulletsFired; }
  BulletScript* currentBullet() const { return _currentBullet.get(); }
  // The bullets' impact and blood effects, kept under the same parent as the bullets.
  EffectsPool& effects() { return _effects; }

  void SetPrefab(engine::AssetRef<engine::Prefab> prefab) { _prefab = std::move(prefab); }
  void SetCount(int count) { _count = count; }

 private:
  void SpawnBullets(int count);
  // Waiting copies of the bullets' hit effects, made with the bullets as the level loads.
  void PrewarmEffects(int botsCount);

  engine::AssetRef<engine::Prefab> _prefab;
  int _count = 4;
  std::vector<engine::Ref<BulletScript>> _freeBullets;
  engine::Ref<BulletScript> _currentBullet;
  engine::Ref<engine::Transform> _transform;
  long _bulletsFired = 0;
  EffectsPool _effects;
};
