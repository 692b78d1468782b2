#pragma once

#include <vector>

#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

// One control point on the spawn map, in its owner's colour. Only a blue one can be chosen to
// deploy at; a chosen point that stops being blue loses the choice, and the spawn falls back to
// blue's first point.
class SpawnPointMarker : public engine::Behaviour {
  FLAGFALL_REFLECT(SpawnPointMarker, engine::Behaviour, _rect, _image, _button, _selected, _type,
                   _id, _white, _blue, _red, _positions)

 public:
  using FlagstockType = Flagstock::FlagstockType;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void OnChangeType(FlagstockType newType);
  void UpdateColor();
  void SelectMarker();
  void DeselectMarker();
  void OnButtonClick();

  FlagstockType type() const { return _type; }
  int id() const { return _id; }
  bool selected() const;

  // The id of the point chosen.
  engine::Event<int> OnSelect;

 private:
  engine::Ref<engine::RectTransform> _rect;
  engine::Ref<engine::UiImage> _image;
  engine::Ref<engine::Button> _button;
  // The mark of the chosen point: shown while this point is the spawn point.
  engine::Ref<engine::Graphic> _selected;
  FlagstockType _type = FlagstockType::White;
  int _id = 0;
  engine::Color _white;
  engine::Color _blue;
  engine::Color _red;
  // Where the point is on each map's picture (x and y), by map id - 1.
  std::vector<engine::Vector3> _positions;
};
