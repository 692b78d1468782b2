/*
 * Shows short effects by recycling copies that have finished. Show takes the last waiting copy
 * from the template's stack and restarts it, or has Make build one when no live copy waits.
 * PooledEffect::LateUpdate hands a finished copy to Return, which deactivates it and puts it back
 * on the stack. Stacks are matched by the template's address, so a Prefab has to stay where it is
 * while the pool uses it.
 */
#include "Source/Scripts/Game/EffectsPool.h"

#include <algorithm>

#include "Source/Scripts/Game/PooledEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

// The copies hold a raw pointer to the pool; with it cleared, PooledEffect::LateUpdate returns
// early instead of calling into a dead pool.
EffectsPool::~EffectsPool() {
  for (const auto& copy : _made)
    if (PooledEffect* effect = copy.get()) effect->_pool = nullptr;
}

// A new template may grow _stacks and move its elements, so a reference from an earlier call must
// not be used after that.
EffectsPool::Stack& EffectsPool::StackOf(const engine::Prefab& effect) {
  for (Stack& stack : _stacks)
    if (stack.effect == &effect) return stack;
  return _stacks.emplace_back(Stack{&effect, {}, 0});
}

std::size_t EffectsPool::FreeCount(const engine::Prefab& effect) const {
  for (const Stack& stack : _stacks)
    if (stack.effect == &effect) return stack.free.size();
  return 0;
}

engine::GameObject& EffectsPool::Show(const engine::Prefab& effect, const engine::Vector3& position,
                                      const engine::Quaternion& rotation,
                                      engine::Transform* parent) {
  if (!parent) parent = _parent.get();
  Stack& stack = StackOf(effect);
  while (!stack.free.empty()) {
    const engine::Ref<PooledEffect> copy = stack.free.back();
    stack.free.pop_back();
    if (!copy) continue;  // destroyed by someone else while it waited
    engine::GameObject& object = copy->gameObject();
    object.transform().SetParent(parent);
    object.transform().SetPositionAndRotation(position, rotation);
    object.SetActive(true);
    copy->Replay();
    return object;
  }
  return Make(effect, position, rotation, parent).gameObject();
}

PooledEffect& EffectsPool::Make(const engine::Prefab& effect, const engine::Vector3& position,
                                const engine::Quaternion& rotation, engine::Transform* parent) {
  engine::World& world = _parent ? _parent->world() : effect.root().world();
  engine::GameObject& object = world.Instantiate(effect, position, rotation, parent);
  PooledEffect& copy = object.AddComponent<PooledEffect>();
  copy._pool = this;
  copy._template = &effect;
  // LateUpdate wants a later frame than this one: a copy made in frame 100 can go back from frame
  // 101 on, even if nothing in it plays.
  copy._shownFrame = world.time().frameCount;
  std::vector<engine::ParticleSystem*> particles;
  object.GetComponentsInChildren(particles, true);
  for (engine::ParticleSystem* p : particles)
    copy._particles.emplace_back(p);
  std::vector<engine::AudioSource*> sounds;
  object.GetComponentsInChildren(sounds, true);
  for (engine::AudioSource* s : sounds)
    copy._sounds.emplace_back(s);
  // Forgets copies destroyed elsewhere, so that _made does not keep growing with dead references.
  std::erase_if(_made, [](const auto& made) { return !made; });
  _made.emplace_back(copy);
  Stack& stack = StackOf(effect);
  stack.free.reserve(++stack.made);
  return copy;
}

void EffectsPool::Prewarm(const engine::Prefab& effect, int count) {
  for (int i = 0; i < count; ++i)
    Return(Make(effect, engine::Vector3::zero(), engine::Quaternion::identity(), _parent.get()));
}

void EffectsPool::Return(PooledEffect& copy) {
  engine::GameObject& object = copy.gameObject();
  object.SetActive(false);
  // Back from a vehicle, so that the copy does not go with it.
  if (_parent && object.transform().parent() != _parent.get())
    object.transform().SetParent(_parent.get());
  StackOf(*copy._template).free.emplace_back(copy);
}
