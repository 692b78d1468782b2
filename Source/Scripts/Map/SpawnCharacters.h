#pragma once

#include <vector>

#include "engine/scene/AssetRef.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/terrain/Terrain.h"

// Authoring helper of a map: places a template at each of a list of points and puts the
// points on the ground. Nothing calls it while the game runs; tools/spawnchars presses its
// buttons on a scene file.
class SpawnCharacters : public engine::Behaviour {
  FLAGFALL_REFLECT(SpawnCharacters, engine::Behaviour, _prefab, _list, _terrain, Spawned)

 public:
  static constexpr float kSpawnedScale = 0.025f;

  // Each throws std::logic_error naming the missing reference before it changes anything.
  void Spawn();
  void DestroyAll();
  void SetHeights();

  std::vector<engine::Ref<engine::GameObject>> Spawned;

  const engine::AssetRef<engine::Prefab>& prefab() const { return _prefab; }
  void SetPrefab(engine::AssetRef<engine::Prefab> prefab) { _prefab = std::move(prefab); }
  std::vector<engine::Ref<engine::Transform>>& list() { return _list; }
  const std::vector<engine::Ref<engine::Transform>>& list() const { return _list; }
  void SetTerrain(engine::Terrain& terrain) { _terrain = terrain; }

 private:
  void RequirePoints() const;

  engine::AssetRef<engine::Prefab> _prefab;
  std::vector<engine::Ref<engine::Transform>> _list;
  engine::Ref<engine::Terrain> _terrain;
};
