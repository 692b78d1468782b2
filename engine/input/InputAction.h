#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputContext.h"

namespace engine {

class InputDevices;

// One action of an action map while the game runs: its current value and the events its
// reports raise. A change of value is a report: from rest to non-zero raises Started and then
// Performed, a further change Performed, and back to rest Canceled (a button's release).
class InputAction {
 public:
  explicit InputAction(const InputActionDefinition& definition, std::string mapName)
      : _definition(&definition), _mapName(std::move(mapName)) {}

  const std::string& name() const { return _definition->name; }
  const std::string& mapName() const { return _mapName; }
  InputActionType type() const { return _definition->type; }
  InputValueType valueType() const { return _definition->valueType; }
  bool pressOnly() const { return _definition->pressOnly; }

  Vector2 ReadVector2() const { return _value; }
  float ReadFloat() const { return _value.x; }
  bool isPressed() const { return _value.x != 0 || _value.y != 0; }
  InputActionPhase phase() const { return _phase; }

  // Every phase (Started, Performed, Canceled), like the common engines' "Invoke Events".
  Event<const InputContext&> triggered;
  // Once per report, Performed or Canceled, like their "Send Messages": a press, a release,
  // each change of value. A press-only action is not heard going back to rest.
  Event<const InputContext&> reported;

  // Reads the bindings (and the input script's value, if it set one) and reports a change.
  void Evaluate(const InputDevices& devices);
  // The input script's value for this action; it counts as one more binding.
  void SetScripted(std::optional<Vector2> value) { _scripted = value; }
  // Back to rest without a report: the action set was disabled, and the handlers' objects may
  // be going away with it.
  void Reset();

 private:
  void Report(Vector2 value);
  void Raise(InputActionPhase phase);

  const InputActionDefinition* _definition;
  std::string _mapName;
  Vector2 _value;
  InputActionPhase _phase = InputActionPhase::Waiting;
  std::optional<Vector2> _scripted;
};

}  // namespace engine
