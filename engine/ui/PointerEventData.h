#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

// One pointer (the mouse or a finger) as the handlers see it. Positions are screen pixels,
// origin bottom-left, y up.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;          // since the previous report of this pointer
  Vector2 pressPosition;  // where it went down
  bool dragging = false;
  // A press handler may clear this to get drag events from the first movement on (a stick
  // or a slider), instead of after the drag threshold.
  bool useDragThreshold = true;
  GameObject* pointerPress = nullptr;  // the object that took the press, if any
};

}  // namespace engine
