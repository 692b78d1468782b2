#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

class PooledEffect;

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

// Copies of short effects (impacts, blood) kept for reuse, one stack per template: showing an
// effect takes a copy that has finished playing, or makes one when none has, so that a warm pool
// shows effects without making objects. Finished copies wait inactive under the pool's parent.
// Like the bullet pool, it lives as long as the object that parents its copies.
class EffectsPool {
 public:
  EffectsPool() = default;
  EffectsPool(const EffectsPool&) = delete;
  EffectsPool& operator=(const EffectsPool&) = delete;
  // Copies still out (on a vehicle, say) stop coming back.
  ~EffectsPool();

  // Where finished copies wait, and the parent of copies shown without one.
  void SetParent(engine::Transform& parent) { _parent = parent; }

  // A copy of `effect` playing at `position` and `rotation`, under `parent` or, without one,
  // under the pool's parent (or at the root, before the pool has one).
  engine::GameObject& Show(const engine::Prefab& effect, const engine::Vector3& position,
                           const engine::Quaternion& rotation, engine::Transform* parent = nullptr);

  // Makes `count` waiting copies of `effect`, so that a battle's first hits show effects
  // without making objects.
  void Prewarm(const engine::Prefab& effect, int count);

  // Finished copies of `effect` waiting to be shown again.
  std::size_t FreeCount(const engine::Prefab& effect) const;

 private:
  friend class PooledEffect;

  struct Stack {
    const engine::Prefab* effect = nullptr;
    std::vector<engine::Ref<PooledEffect>> free;  // room for every copy made: returns never grow it
    std::size_t made = 0;
  };

  Stack& StackOf(const engine::Prefab& effect);
  PooledEffect& Make(const engine::Prefab& effect, const engine::Vector3& position,
                     const engine::Quaternion& rotation, engine::Transform* parent);
  void Return(PooledEffect& copy);

  engine::Ref<engine::Transform> _parent;
  std::vector<Stack> _stacks;
  std::vector<engine::Ref<PooledEffect>> _made;  // every copy, to let go of them at the end
};
