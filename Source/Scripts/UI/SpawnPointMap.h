#pragma once

#include <memory>
#include <vector>

#include "Source/Scripts/UI/SpawnPointMarker.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"

namespace Velmor {
class MatchData;
}

// The spawn map of the spawning screen: the map's picture with one marker per control point in
// its owner's colour. Choosing a blue marker makes its point the spawn point.
class SpawnPointMap : public engine::Behaviour {
  FLAGFALL_REFLECT(SpawnPointMap, engine::Behaviour, _spawnPointMarker, _map, _mapsSprites)

 public:
  void OnEnable() override;
  void OnDisable() override;

  void UpdateMarkersTypes();
  void OnSelectMarker(int id);

  // By control point id.
  const std::vector<engine::Ref<SpawnPointMarker>>& markers() const { return _spawnPointMarker; }

 private:
  SpawnPointMarker* Marker(int id) const;

  std::vector<engine::Ref<SpawnPointMarker>> _spawnPointMarker;
  engine::Ref<engine::UiImage> _map;
  // By map id - 1.
  std::vector<engine::AssetRef<engine::Sprite>> _mapsSprites;
  // The record listened to; the next match brings a fresh one.
  std::shared_ptr<Velmor::MatchData> _match;
};
