#include "engine/input/InputAction.h"

#include <cmath>

#include "engine/input/InputDevices.h"

namespace engine {

namespace {
// A button counts as pressed from half travel (a trigger, a stick pushed as a button).
constexpr float kPressPoint = 0.5f;
}  // namespace

void InputAction::Evaluate(const InputDevices& devices) {
  // Of all bindings the most actuated one wins, so a resting stick does not hide a held key.
  Vector2 best = Vector2::zero();
  float bestSize = 0;
  const auto consider = [&](Vector2 v) {
    const float size = valueType() == InputValueType::Vector2 ? v.sqrMagnitude() : std::abs(v.x);
    if (size > bestSize) {
      best = v;
      bestSize = size;
    }
  };
  for (const InputBinding& b : _definition->bindings)
    consider(devices.Read(b) * b.scale);
  if (_scripted) consider(*_scripted);

  switch (valueType()) {
    case InputValueType::Button:
      Report({std::abs(best.x) >= kPressPoint || best.magnitude() >= kPressPoint ? 1.0f : 0.0f, 0});
      break;
    case InputValueType::Axis:
      Report({best.x, 0});
      break;
    case InputValueType::Vector2:
      Report(best);
      break;
  }
}

void InputAction::Reset() {
  _scripted.reset();
  _value = Vector2::zero();
  _phase = InputActionPhase::Waiting;
}

void InputAction::Report(Vector2 value) {
  if (value.x == _value.x && value.y == _value.y) return;
  const bool wasActive = isPressed();
  _value = value;
  if (!isPressed()) {
    Raise(InputActionPhase::Canceled);
    _phase = InputActionPhase::Waiting;
    return;
  }
  if (!wasActive) Raise(InputActionPhase::Started);
  Raise(InputActionPhase::Performed);
}

void InputAction::Raise(InputActionPhase phase) {
  _phase = phase;
  const InputContext context{this, phase, _value};
  triggered.Raise(context);
  if (phase == InputActionPhase::Started) return;
  if (phase == InputActionPhase::Canceled && pressOnly()) return;
  reported.Raise(context);
}

}  // namespace engine
