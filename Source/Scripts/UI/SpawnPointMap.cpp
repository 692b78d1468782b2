/*
 * Ties the spawn markers to the current match while the map is enabled. A change reported by the
 * match recolours the markers; a marker's selection stores its id in the match and unmarks the
 * others. A marker's index in _spawnPointMarker has to equal its own id and its point's
 * ControlPointId, since the code uses one for the other.
 */
#include "Source/Scripts/UI/SpawnPointMap.h"

#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"

void SpawnPointMap::OnEnable() {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  if (!bootstrap || !bootstrap->GameData()) return;  // the boot scene is still being set up
  const Velmor::GameData& game = *bootstrap->GameData();
  // Kept until OnDisable, so that the handler is removed from the record it was added to, even if
  // GameData holds another by then.
  _match = game.MatchData;
  // The event tells of later changes only, so the markers are brought up to date once here.
  UpdateMarkersTypes();
  _match->OnValueChanged.Add(this, &SpawnPointMap::UpdateMarkersTypes);
  for (const auto& ref : _spawnPointMarker)
    if (SpawnPointMarker* marker = ref.get())
      marker->OnSelect.Add(this, &SpawnPointMap::OnSelectMarker);
  // Map ids count from 1: MapId 1 takes picture 0, and an id outside the list leaves the picture
  // as it is.
  const int map = game.MapId - 1;
  if (engine::UiImage* picture = _map.get();
      picture && map >= 0 && static_cast<std::size_t>(map) < _mapsSprites.size())
    picture->SetSprite(_mapsSprites[static_cast<std::size_t>(map)]);
}

void SpawnPointMap::OnDisable() {
  // Empty when OnEnable returned early, in which case nothing was subscribed.
  if (!_match) return;
  _match->OnValueChanged.Remove(this, &SpawnPointMap::UpdateMarkersTypes);
  for (const auto& ref : _spawnPointMarker)
    if (SpawnPointMarker* marker = ref.get())
      marker->OnSelect.Remove(this, &SpawnPointMap::OnSelectMarker);
  _match.reset();
}

SpawnPointMarker* SpawnPointMap::Marker(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= _spawnPointMarker.size()) return nullptr;
  return _spawnPointMarker[static_cast<std::size_t>(id)].get();
}

void SpawnPointMap::UpdateMarkersTypes() {
  if (!_match) return;
  using Type = Flagstock::FlagstockType;
  const auto show = [this](const auto& points, Type type) {
    for (const auto& ref : points)
      if (const ControlPoint* point = ref.get())
        if (SpawnPointMarker* marker = Marker(point->ControlPointId)) marker->OnChangeType(type);
  };
  // Neutral points too: the markers outlive a match, and a new one must not show the colours
  // the last one ended with.
  show(_match->WhiteControlPoints, Type::White);
  show(_match->BlueControlPoints, Type::Blue);
  show(_match->RedControlPoints, Type::Red);
}

void SpawnPointMap::OnSelectMarker(int id) {
  if (_match) _match->SelectedControlPointId = id;
  // The chosen marker turned its own mark on before raising OnSelect, so the others are cleared
  // and one mark remains.
  for (std::size_t i = 0; i < _spawnPointMarker.size(); ++i)
    if (static_cast<int>(i) != id)
      if (SpawnPointMarker* marker = _spawnPointMarker[i].get()) marker->DeselectMarker();
}
