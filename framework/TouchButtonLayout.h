#pragma once

#include <string>

#include "engine/scene/Reflect.h"

namespace Velmor {

// Where the player moved one on-screen control and how large it was made: an offset in canvas
// units from its place in the scene and a scale of its size. Named by the control's object name.
struct TouchButtonLayout {
  FLAGFALL_REFLECT(TouchButtonLayout, void, Name, X, Y, Scale)

  std::string Name;
  float X = 0;
  float Y = 0;
  float Scale = 1;
};

}  // namespace Velmor
