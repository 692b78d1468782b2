#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class InputDeviceKind { None, KeyboardMouse, Gamepad, Touch };

// The state of the keyboard, mouse and game controllers as SDL's events report it. The state
// is kept from the events rather than read from SDL, so injected events count as much as real
// ones and a press and release in one frame are both seen.
class InputDevices {
 public:
  InputDevices() = default;
  ~InputDevices() { CloseAll(); }
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // Starts a frame's mouse movement.
  void BeginFrame() {
    _pendingDelta = Vector2::zero();
    _pendingScroll = 0;
    _mouseWentDown.fill(false);
  }
  // Applies a device event; returns true when a control's state changed.
  bool Handle(const SDL_Event& event, int screenHeight);
  // The frame's mouse movement becomes what mouse-delta bindings read.
  void EndEvents() {
    _mouseDelta = _pendingDelta;
    _scroll = _pendingScroll;
  }
  // Everything released (focus lost): no key stays held while the game is away.
  void ReleaseAll();
  // Closes the game controllers (before SDL's controller part shuts down).
  void CloseAll();

  // The value of a binding: a button or key reads (0 or 1, 0), an axis (v, 0).
  Vector2 Read(const InputBinding& binding) const;

  bool GetKey(int scancode) const;
  bool GetMouseButton(int sdlButton) const;
  // Whether the button went down during this frame's events (even if it is up again).
  bool MouseButtonWentDown(int sdlButton) const;
  Vector2 mousePosition() const { return _mousePosition; }
  Vector2 mouseDelta() const { return _mouseDelta; }
  // Wheel notches this frame, up positive.
  float scroll() const { return _scroll; }
  InputDeviceKind lastUsed() const { return _lastUsed; }
  std::size_t gamepadCount() const { return _gamepads.size(); }

 private:
  struct Gamepad {
    SDL_JoystickID id;
    SDL_GameController* controller;
  };
  Vector2 Stick(int axisX, int axisY) const;
  void Open(int deviceIndex);
  void Close(SDL_JoystickID id);

  std::array<bool, SDL_NUM_SCANCODES> _keys{};
  std::array<bool, 8> _mouseButtons{};
  std::array<bool, 8> _mouseWentDown{};
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> _buttons{};
  std::array<float, SDL_CONTROLLER_AXIS_MAX> _axes{};
  Vector2 _mousePosition;
  Vector2 _mouseDelta;
  Vector2 _pendingDelta;
  float _scroll = 0;
  float _pendingScroll = 0;
  std::vector<Gamepad> _gamepads;
  InputDeviceKind _lastUsed = InputDeviceKind::None;
};

}  // namespace engine
