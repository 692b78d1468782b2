/*
 * Lays stains by filling a list of 256 records and then reusing them in ring order, moving the old
 * object when it can and replacing it when it can't.
 */
#include "Source/Scripts/Game/BloodDecals.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

engine::GameObject& BloodDecals::Place(engine::World& world, const engine::Prefab& prefab,
                                       const engine::Vector3& position,
                                       const engine::Quaternion& rotation) {
  if (_decals.size() < kCapacity) {
    engine::GameObject& made = world.Instantiate(prefab, position, rotation);
    _decals.push_back({made, &prefab});
    return made;
  }
  Decal& decal = _decals[_oldest];
  // Advanced before the returns below, so each call past the limit takes one slot; after 255 comes
  // 0.
  _oldest = (_oldest + 1) % kCapacity;
  engine::GameObject* old = decal.object.get();
  if (old && decal.prefab == &prefab) {
    old->transform().SetPositionAndRotation(position, rotation);
    return *old;
  }
  if (old) world.Destroy(*old);  // another kind of stain: it makes room for this one
  engine::GameObject& made = world.Instantiate(prefab, position, rotation);
  decal = {made, &prefab};
  return made;
}

std::size_t BloodDecals::count() const {
  // A stain destroyed elsewhere keeps its record but is not counted.
  return static_cast<std::size_t>(
      std::count_if(_decals.begin(), _decals.end(), [](const Decal& d) { return bool(d.object); }));
}
