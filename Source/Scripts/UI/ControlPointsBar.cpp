/*
 * Keeps five marks in the colours of their control points' owners. Initialize finds the points,
 * subscribes to them and paints each mark once; after that OnPointChanged repaints only the mark
 * whose point changed. Items, Points and _tokens share one index per letter.
 */
#include "Source/Scripts/UI/ControlPointsBar.h"

#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"

std::array<engine::Ref<ControlPointItem>*, ControlPointsBar::kPoints> ControlPointsBar::Items() {
  return {&_controlPointA, &_controlPointB, &_controlPointC, &_controlPointD, &_controlPointE};
}

// Returns addresses of the members, so Initialize can fill them through the array.
std::array<engine::Ref<ControlPoint>*, ControlPointsBar::kPoints> ControlPointsBar::Points() {
  return {&_pointA, &_pointB, &_pointC, &_pointD, &_pointE};
}

void ControlPointsBar::OnDestroy() {
  Unsubscribe();
}

void ControlPointsBar::Unsubscribe() {
  const auto points = Points();
  for (std::size_t i = 0; i < kPoints; ++i) {
    if (ControlPoint* point = points[i]->get()) point->OnChangedFlag.Remove(_tokens[i]);
    _tokens[i] = {};
  }
}

void ControlPointsBar::Initialize() {
  // Must come before the references are cleared, because the tokens are removed through the old
  // points.
  Unsubscribe();
  const auto points = Points();
  for (engine::Ref<ControlPoint>* point : points)
    *point = nullptr;
  // By id rather than by who holds what at the start, so each letter shows its own point on
  // any map.
  const Velmor::MatchData& match = *Velmor::Bootstrap::Require(world()).GameData()->MatchData;
  // Id 2 fills _pointC, while -1 or 5 is passed over. Should two points share an id, the later one
  // found wins.
  for (const auto* list :
       {&match.BlueControlPoints, &match.RedControlPoints, &match.WhiteControlPoints})
    for (const auto& ref : *list)
      if (ControlPoint* point = ref.get();
          point && point->ControlPointId >= 0 &&
          static_cast<std::size_t>(point->ControlPointId) < kPoints)
        *points[static_cast<std::size_t>(point->ControlPointId)] = point;
  for (std::size_t i = 0; i < kPoints; ++i) {
    if (ControlPoint* point = points[i]->get())
      _tokens[i] = point->OnChangedFlag.Add([this, i] { OnPointChanged(i); });
    // Paints the starting owner, as the event only reports later changes.
    OnPointChanged(i);
  }
}

void ControlPointsBar::OnPointChanged(std::size_t letter) {
  const ControlPoint* point = Points()[letter]->get();
  ControlPointItem* item = Items()[letter]->get();
  if (point && item) item->ChangeColor(point->FlagColor());
}
