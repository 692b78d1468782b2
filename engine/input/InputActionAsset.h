#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

// What a binding reads. Keys are physical keys (SDL scancodes), so "w" is the same key on
// every layout.
enum class ControlKind {
  Key,            // code: scancode
  MouseButton,    // code: SDL_BUTTON_LEFT, ...
  MouseDelta,     // pixels moved this frame, y up
  MouseScroll,    // code: 0 either way, 1 up, -1 down; 1 on a frame the wheel turned
  GamepadButton,  // code: SDL_GameControllerButton
  GamepadAxis,    // code: SDL_GameControllerAxis, -1..1 (triggers 0..1)
  GamepadStick,   // code: 0 left, 1 right; y up, with a radial dead zone
  Composite,      // parts: the up, down, left and right keys of a Vector2
};

struct InputBinding {
  std::string path;  // as written, for messages
  ControlKind kind = ControlKind::Key;
  int code = 0;
  std::array<int, 4> parts{};  // composite: up, down, left, right scancodes
  float scale = 1;
};

enum class InputActionType { Button, Value };
enum class InputValueType { Button, Axis, Vector2 };

struct InputActionDefinition {
  std::string name;
  InputActionType type = InputActionType::Button;
  InputValueType valueType = InputValueType::Button;
  // Only the press is reported, not the release: for actions whose every report toggles
  // something (a pause key, a weapon switch), so that one press is one toggle.
  bool pressOnly = false;
  std::vector<InputBinding> bindings;
};

struct InputActionMapDefinition {
  std::string name;
  std::vector<InputActionDefinition> actions;
};

// The input-actions asset: action maps with their actions and bindings, e.g.
//   {"maps": [{"name": "Player", "actions": [
//     {"name": "Move", "type": "Value", "valueType": "Vector2",
//      "bindings": [{"composite": "WASD"}, {"path": "gamepad/leftStick"}]},
//     {"name": "Fire1", "type": "Button",
//      "bindings": [{"path": "mouse/left"}, {"path": "gamepad/rightTrigger"}]}]}]}
// Paths: keyboard/<key name> ("w", "space", "left shift"), mouse/delta, mouse/left|right|middle,
// mouse/scroll|scrollUp|scrollDown (the wheel, as a button pressed on the frames it turns),
// gamepad/leftStick|rightStick, gamepad/leftStickPress|rightStickPress (the clicks),
// gamepad/<SDL axis name> ("lefttrigger"), gamepad/<SDL button name> ("a", "start", "dpup").
// Composites: "WASD", "Arrows" or {"composite": "2DVector", "up": "w", "down": "s", "left": "a",
// "right": "d"}. "scale" multiplies a binding's value. An action with "reports": "press" reports
// its presses only (its release returns it to rest unheard).
struct InputActionAsset {
  std::vector<InputActionMapDefinition> maps;

  // Throw LoadError naming `where` (the file), the action and the binding.
  static InputActionAsset Parse(const Json& json, const std::string& where);
  static InputActionAsset Load(const std::filesystem::path& file);
};

}  // namespace engine
