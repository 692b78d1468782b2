#pragma once

#include "engine/scene/Reflect.h"

namespace engine {

// Padding inside a layout group, in canvas units.
struct RectOffset {
  FLAGFALL_REFLECT(RectOffset, void, left, right, top, bottom)
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

}  // namespace engine
