#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class InputAction;

enum class InputActionPhase { Waiting, Started, Performed, Canceled };

// What a handler of an action hears: which action, at which phase, with which value. Valid
// for the duration of the call.
struct InputContext {
  const InputAction* action = nullptr;
  InputActionPhase phase = InputActionPhase::Waiting;
  Vector2 value;

  Vector2 ReadVector2() const { return value; }
  float ReadFloat() const { return value.x; }
  bool isPressed() const { return value.x != 0 || value.y != 0; }
  bool started() const { return phase == InputActionPhase::Started; }
  bool performed() const { return phase == InputActionPhase::Performed; }
  bool canceled() const { return phase == InputActionPhase::Canceled; }
};

}  // namespace engine
