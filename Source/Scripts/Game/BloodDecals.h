#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Prefab;
class World;
}  // namespace engine

// The stains dead bots leave on the ground. A long match kills thousands of bots, so at most
// kCapacity stains lie about: past that the oldest is picked up and laid where the new one
// goes. A plain record held by the match manager; the stains belong to the map's scene.
class BloodDecals {
 public:
  static constexpr std::size_t kCapacity = 256;

  // A stain of `prefab` at the scene's root, placed at `position` and `rotation`.
  engine::GameObject& Place(engine::World& world, const engine::Prefab& prefab,
                            const engine::Vector3& position, const engine::Quaternion& rotation);

  // Stains lying about now.
  std::size_t count() const;

 private:
  struct Decal {
    engine::Ref<engine::GameObject> object;
    const engine::Prefab* prefab = nullptr;
  };

  std::vector<Decal> _decals;  // in the order laid until full, then a ring
  std::size_t _oldest = 0;
};
