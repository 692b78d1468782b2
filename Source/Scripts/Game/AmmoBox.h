#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// An ammunition box standing at one spot of the map (its object is tagged "AmmoBox"). The
// player's touch uses it up; whoever made it hears that through `Used` and makes the next one.
class AmmoBox : public engine::Component {
  FLAGFALL_REFLECT(AmmoBox, engine::Component, Id)

 public:
  // The index of the box's spot.
  int Id = 0;
  // Raised with `Id` when the box is used, before its object goes.
  engine::Event<int> Used;

  // Raises Used(Id) and destroys the box's object at the end of the frame. A box is used once:
  // a second call before the object is gone does nothing.
  void DestroyId();

 private:
  bool _used = false;
};
