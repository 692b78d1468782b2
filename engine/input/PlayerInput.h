#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputDevices.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Reflect.h"

namespace engine {

class InputSystem;

// The player's end of the input system: the actions of an input-actions asset, live while
// the component is enabled. Game code subscribes to an action's events:
//   playerInput.FindAction("Move")->reported.Add(this, &Player::OnMove);
class PlayerInput : public Behaviour {
  FLAGFALL_REFLECT(PlayerInput, engine::Behaviour, actions, neverAutoSwitchControlSchemes)

 public:
  AssetRef<InputActionAsset> actions;
  // Keeps the control scheme where it is when another device is used; on a phone the touch
  // controls stay up when a pad connects.
  bool neverAutoSwitchControlSchemes = false;

  // Replaces the actions; handlers added to the old ones are gone with them.
  void SetActions(AssetRef<InputActionAsset> asset);
  // By action name ("Move") or map and name ("Player/Move"); null when there is none.
  InputAction* FindAction(std::string_view name);
  std::span<InputAction> allActions() { return _actions; }
  // The device family last used (unless switching is off): Keyboard and mouse, Gamepad, Touch.
  InputDeviceKind currentControlScheme() const { return _scheme; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class InputSystem;
  void Build();
  void UseDevice(InputDeviceKind kind);

  std::vector<InputAction> _actions;
  std::shared_ptr<const InputActionAsset> _builtFrom;  // the definitions the actions point into
  InputDeviceKind _scheme = InputDeviceKind::None;
  InputSystem* _system = nullptr;  // while enabled
};

}  // namespace engine
