#pragma once

#include <array>

#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/UI/ControlPointItem.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

// The five marks A to E, each in the colour of its point's owner, following every change of
// a flag from the first deploy of a match on.
class ControlPointsBar : public engine::Behaviour {
  FLAGFALL_REFLECT(ControlPointsBar, engine::Behaviour, _controlPointA, _controlPointB,
                   _controlPointC, _controlPointD, _controlPointE, _pointA, _pointB, _pointC,
                   _pointD, _pointE)

 public:
  static constexpr std::size_t kPoints = 5;

  void OnDestroy() override;

  // Takes the match's points: mark A shows the point with id 0, B id 1 and so on to E.
  void Initialize();

 private:
  std::array<engine::Ref<ControlPointItem>*, kPoints> Items();
  std::array<engine::Ref<ControlPoint>*, kPoints> Points();
  void OnPointChanged(std::size_t letter);
  void Unsubscribe();

  engine::Ref<ControlPointItem> _controlPointA;
  engine::Ref<ControlPointItem> _controlPointB;
  engine::Ref<ControlPointItem> _controlPointC;
  engine::Ref<ControlPointItem> _controlPointD;
  engine::Ref<ControlPointItem> _controlPointE;
  engine::Ref<ControlPoint> _pointA;
  engine::Ref<ControlPoint> _pointB;
  engine::Ref<ControlPoint> _pointC;
  engine::Ref<ControlPoint> _pointD;
  engine::Ref<ControlPoint> _pointE;
  std::array<engine::EventToken, kPoints> _tokens;
};
