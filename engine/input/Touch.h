#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are screen pixels from the bottom-left
// corner; delta is the movement since the previous frame. `touchId` is the lowest number free
// when the finger landed, so the first finger is 0 and a second one 1.
struct Touch {
  int touchId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 startPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
