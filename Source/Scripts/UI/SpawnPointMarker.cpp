/*
 * Shows one control point and handles the choice of it. SpawnPointMap passes the owner to
 * OnChangeType, which recolours the marker and, if it was chosen and is no longer blue, takes the
 * mark off and moves the match's spawn point. A click counts while the point is blue: SelectMarker
 * turns the mark on and raises OnSelect, on which the map stores the id and clears the other
 * marks.
 */
#include "Source/Scripts/UI/SpawnPointMarker.h"

#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/UI/OwnerColor.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"

void SpawnPointMarker::Start() {
  _image = gameObject().GetComponent<engine::UiImage>();
  _button = gameObject().GetComponent<engine::Button>();
  if (engine::Button* button = _button.get())
    button->onClick.Add(this, &SpawnPointMarker::OnButtonClick);
  // A type received before Start is kept in _type, so the colour is applied here, once the image
  // has been looked up.
  UpdateColor();
}

void SpawnPointMarker::OnDestroy() {
  if (engine::Button* button = _button.get())
    button->onClick.Remove(this, &SpawnPointMarker::OnButtonClick);
}

void SpawnPointMarker::OnEnable() {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  if (!bootstrap || !bootstrap->GameData()) return;  // the boot scene is still being set up
  // Looked up at every enable, since the map may have changed: MapId 2 reads _positions[1], and an
  // id without an entry leaves the marker where it is.
  const int map = bootstrap->GameData()->MapId - 1;
  engine::RectTransform* rect = _rect.get();
  if (!rect || map < 0 || static_cast<std::size_t>(map) >= _positions.size()) return;
  const engine::Vector3& at = _positions[static_cast<std::size_t>(map)];
  rect->SetAnchoredPosition({at.x, at.y});
}

bool SpawnPointMarker::selected() const {
  // A marker without a mark object counts as not selected, so losing its point leaves the match's
  // choice alone.
  const engine::Graphic* mark = _selected.get();
  return mark && mark->enabled();
}

void SpawnPointMarker::UpdateColor() {
  if (engine::UiImage* image = _image.get())
    image->SetColor(OwnerColor(_type, _white, _blue, _red));
}

void SpawnPointMarker::OnChangeType(FlagstockType newType) {
  _type = newType;
  UpdateColor();
  if (newType == FlagstockType::Blue || !selected()) return;
  _selected->SetEnabled(false);
  // The chosen point is lost: the deploy goes to blue's first point, which shows no mark.
  Velmor::MatchData& match = *Velmor::Bootstrap::Require(world()).GameData()->MatchData;
  const ControlPoint* first =
      match.BlueControlPoints.empty() ? nullptr : match.BlueControlPoints.front().get();
  // While blue holds nothing the old id stays, and the deploy button's handler refuses to deploy.
  if (first) match.SelectedControlPointId = first->ControlPointId;
}

void SpawnPointMarker::OnButtonClick() {
  if (_type == FlagstockType::Blue) SelectMarker();
}

void SpawnPointMarker::SelectMarker() {
  if (engine::Graphic* mark = _selected.get()) mark->SetEnabled(true);
  OnSelect.Raise(_id);
}

void SpawnPointMarker::DeselectMarker() {
  if (engine::Graphic* mark = _selected.get()) mark->SetEnabled(false);
}
