#pragma once

#include <vector>

#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

class AmmoBox;

// Keeps a box at every spot of the map: all of them at the first frame, and a new one at a
// spot some whole seconds (8 to 24) after its box was used. The boxes are root objects of the
// spawner's scene.
class AmmoBoxesSpawner : public engine::Behaviour {
  FLAGFALL_REFLECT(AmmoBoxesSpawner, engine::Behaviour, _spawnPoints, _prefab)

 public:
  // The respawn wait, in whole seconds: from kMinRespawnSeconds to kMaxRespawnSeconds − 1.
  static constexpr int kMinRespawnSeconds = 8;
  static constexpr int kMaxRespawnSeconds = 25;

  void Start() override;
  void OnDestroy() override;

  // The box standing at spot `id` now, or null (while it waits, or for a bad id).
  AmmoBox* boxAt(int id) const;

  // Scene set-up from code.
  void SetSpawnPoints(std::vector<engine::Ref<engine::Transform>> spawnPoints) {
    _spawnPoints = std::move(spawnPoints);
  }
  void SetPrefab(engine::AssetRef<engine::Prefab> prefab) { _prefab = std::move(prefab); }

 private:
  void Spawn(int id);
  void OnAmmoBoxUsed(int id);
  engine::Routine SpawnDelay(int id);

  std::vector<engine::Ref<engine::Transform>> _spawnPoints;
  engine::AssetRef<engine::Prefab> _prefab;
  // By spot: the box standing there, which this spawner listens to.
  std::vector<engine::Ref<AmmoBox>> _boxes;
};
