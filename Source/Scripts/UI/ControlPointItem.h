#pragma once

#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiImage.h"

// One mark of the control-point bar, in the colour of the point's owner.
class ControlPointItem : public engine::Behaviour {
  FLAGFALL_REFLECT(ControlPointItem, engine::Behaviour, _image, _white, _blue, _red)

 public:
  void ChangeColor(Flagstock::FlagstockType type);

 private:
  engine::Ref<engine::UiImage> _image;
  engine::Color _white;
  engine::Color _blue;
  engine::Color _red;
};
