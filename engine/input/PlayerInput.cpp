/*
 * Turns an asset's action definitions into live actions and ties them to the world's input system
 * while the component is enabled. SetActions, FindAction and OnEnable all go through Build, so the
 * list is made on first need. OnDisable leaves the input system before it resets the actions.
 */
#include "engine/input/PlayerInput.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace engine {

void PlayerInput::SetActions(AssetRef<InputActionAsset> asset) {
  actions = std::move(asset);
  Build();
}

void PlayerInput::Build() {
  // The same asset object keeps the present list, so handlers and pointers from FindAction survive
  // repeated calls.
  if (_builtFrom == actions.shared()) return;
  _actions.clear();
  _builtFrom = actions.shared();
  if (!_builtFrom) return;
  std::size_t count = 0;
  for (const auto& map : _builtFrom->maps)
    count += map.actions.size();
  _actions.reserve(count);
  for (const auto& map : _builtFrom->maps)
    for (const auto& action : map.actions)
      _actions.emplace_back(action, map.name);
}

InputAction* PlayerInput::FindAction(std::string_view name) {
  Build();
  const auto slash = name.find('/');
  const std::string_view map = slash == std::string_view::npos ? "" : name.substr(0, slash);
  const std::string_view action = slash == std::string_view::npos ? name : name.substr(slash + 1);
  // "Player/Move" must match both parts; a bare "Move" gives the first match in map order.
  for (InputAction& a : _actions)
    if (a.name() == action && (map.empty() || a.mapName() == map)) return &a;
  return nullptr;
}

void PlayerInput::UseDevice(InputDeviceKind kind) {
  if (kind == InputDeviceKind::None || kind == _scheme) return;
  // Even with switching off, the first device used still sets the scheme, because it starts at
  // None.
  if (neverAutoSwitchControlSchemes && _scheme != InputDeviceKind::None) return;
  _scheme = kind;
}

void PlayerInput::OnEnable() {
  Build();
  _system = world().GetSubsystem<InputSystem>();
  if (_system) _system->Register(*this);
}

void PlayerInput::OnDisable() {
  if (_system) _system->Unregister(*this);
  _system = nullptr;
  for (InputAction& a : _actions)
    a.Reset();
}

}  // namespace engine
