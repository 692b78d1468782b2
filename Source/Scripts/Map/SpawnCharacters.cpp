/*
 * Places a copy of the template at each point of _list and can drop those points onto the terrain.
 * Spawn and SetHeights both check the whole list before changing anything. Spawn adds to Spawned
 * without clearing it, so calling it twice without DestroyAll gives two copies per point.
 */
#include "Source/Scripts/Map/SpawnCharacters.h"

#include <stdexcept>
#include <string>

#include "engine/scene/World.h"

void SpawnCharacters::RequirePoints() const {
  for (std::size_t i = 0; i < _list.size(); ++i)
    if (!_list[i])
      throw std::logic_error("SpawnCharacters on '" + gameObject().Path() + "': point " +
                             std::to_string(i) + " of _list is not set");
}

void SpawnCharacters::Spawn() {
  if (!_prefab)
    throw std::logic_error("SpawnCharacters on '" + gameObject().Path() +
                           "': no template to spawn (_prefab)");
  // Checked first, so that a missing point leaves no half-spawned list behind.
  RequirePoints();
  for (const auto& ref : _list) {
    engine::Transform& point = *ref;
    engine::GameObject& object =
        world().Instantiate(*_prefab, point.position(), point.rotation(), &point);
    // The copy is a child of its point, so the point's own scale multiplies this one.
    object.transform().SetLocalScale(engine::Vector3::one() * kSpawnedScale);
    Spawned.emplace_back(object);
  }
}

void SpawnCharacters::DestroyAll() {
  while (!Spawned.empty()) {
    if (engine::GameObject* object = Spawned.back().get()) world().DestroyImmediate(*object);
    // Popped even when the object is already gone, or the loop would not end.
    Spawned.pop_back();
  }
}

void SpawnCharacters::SetHeights() {
  const engine::Terrain* terrain = _terrain.get();
  if (!terrain)
    throw std::logic_error("SpawnCharacters on '" + gameObject().Path() +
                           "': no terrain to sample (_terrain)");
  RequirePoints();
  // The terrain samples above its own base; a point goes onto the surface wherever the
  // terrain stands.
  const float base = terrain->transform().position().y;
  for (const auto& ref : _list) {
    engine::Transform& point = *ref;
    engine::Vector3 p = point.position();
    // With the terrain's base at 5 and a sample of 2, the point ends at height 7.
    p.y = base + terrain->SampleHeight(p);
    point.SetPosition(p);
  }
}
