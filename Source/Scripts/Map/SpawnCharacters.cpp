#include "Source/Scripts/Map/SpawnCharacters.h"

#include "engine/scene/World.h"

void SpawnCharacters::Spawn() {
  if (!_prefab) return;
  for (const auto& ref : _list) {
    engine::Transform* point = ref.get();
    if (!point) continue;
    engine::GameObject& object =
        world().Instantiate(*_prefab, point->position(), point->rotation(), point);
    object.transform().SetLocalScale(engine::Vector3::one() * kSpawnedScale);
    Spawned.emplace_back(object);
  }
}

void SpawnCharacters::DestroyAll() {
  while (!Spawned.empty()) {
    if (engine::GameObject* object = Spawned.back().get()) world().DestroyImmediate(*object);
    Spawned.pop_back();
  }
}

void SpawnCharacters::SetHeights() {
  const engine::Terrain* terrain = _terrain.get();
  if (!terrain) return;
  for (const auto& ref : _list)
    if (engine::Transform* point = ref.get()) {
      engine::Vector3 p = point->position();
      p.y = terrain->SampleHeight(p);
      point->SetPosition(p);
    }
}
