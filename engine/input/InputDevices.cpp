/*
 * Keeps keyboard, mouse and pad state built from SDL events and answers binding reads from it.
 * Handle writes keys, buttons and axes as events arrive, while mouse motion and wheel turns
 * collect in pending fields that EndEvents publishes for the frame. Read then turns a binding into
 * a Vector2 from that stored state, without asking SDL. Open and Close follow pads as they come
 * and go, and the open pads share one set of button and axis arrays.
 */
#include "engine/input/InputDevices.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Like the common engines' stick processing: small deflections read as zero, near-full ones
// as full, and the rest is rescaled between.
constexpr float kDeadZoneMin = 0.125f;
constexpr float kDeadZoneMax = 0.925f;

// Raw values run from -32768 to 32767, so -32768 / 32767 falls just below -1; the clamp keeps the
// result within -1..1.
float Axis(Sint16 raw) {
  return std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
}

}  // namespace

void InputDevices::CloseAll() {
  for (const Gamepad& g : _gamepads)
    SDL_GameControllerClose(g.controller);
  // Emptying the list makes a second call harmless: the input system closes the pads before it
  // quits SDL, and the destructor here calls this again.
  _gamepads.clear();
}

// A true result makes InputSystem::Handle evaluate the actions at once. screenHeight flips SDL's
// top-down y into bottom-up: at height 600, y 100 is stored as 500.
bool InputDevices::Handle(const SDL_Event& e, int screenHeight) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const auto code = e.key.keysym.scancode;
      if (code < 0 || code >= SDL_NUM_SCANCODES) return false;
      const bool down = e.type == SDL_KEYDOWN;
      _lastUsed = InputDeviceKind::KeyboardMouse;
      if (_keys[code] == down) return false;  // key repeat
      _keys[code] = down;
      return true;
    }
    case SDL_MOUSEMOTION:
      // Mouse events that SDL makes up from touches belong to the touch screen.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      // A frame can bring several motion events, so they add up: xrel 3 and then 4 reads as 7.
      _pendingDelta +=
          Vector2{static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)};
      _mousePosition = {static_cast<float>(e.motion.x),
                        static_cast<float>(screenHeight - e.motion.y)};
      _lastUsed = InputDeviceKind::KeyboardMouse;
      return false;  // read at the end of the frame's events
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      const float notches = static_cast<float>(e.wheel.y);
      // A flipped wheel reports its values with the opposite sign; negating them keeps up positive
      // in both cases.
      _pendingScroll += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
      _lastUsed = InputDeviceKind::KeyboardMouse;
      return false;  // read at the end of the frame's events
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button >= _mouseButtons.size())
        return false;
      _mousePosition = {static_cast<float>(e.button.x),
                        static_cast<float>(screenHeight - e.button.y)};
      _mouseButtons[e.button.button] = e.type == SDL_MOUSEBUTTONDOWN;
      // Stays set until the next BeginFrame, so a click released within the same frame is still
      // noticed.
      if (e.type == SDL_MOUSEBUTTONDOWN) _mouseWentDown[e.button.button] = true;
      _lastUsed = InputDeviceKind::KeyboardMouse;
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      Open(e.cdevice.which);
      return false;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which);
      // Close lets go of the pad's controls, so the actions must be evaluated for the releases to
      // be reported.
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button >= _buttons.size()) return false;
      _buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
      _lastUsed = InputDeviceKind::Gamepad;
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis >= _axes.size()) return false;
      _axes[e.caxis.axis] = Axis(e.caxis.value);
      // The value is stored either way, but only one beyond the dead zone counts as use. A resting
      // stick that drifts to 0.05 does not switch the last used device to the gamepad.
      if (std::abs(_axes[e.caxis.axis]) > kDeadZoneMin) _lastUsed = InputDeviceKind::Gamepad;
      return true;
    default:
      return false;
  }
}

// An added event carries a device index, a removed event an instance id. The id is looked up here
// so that Close can find the pad later.
void InputDevices::Open(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  for (const Gamepad& g : _gamepads) {
    if (g.id == id) {  // already open: SDL reports controllers present at start-up again
      // SDL counts opens of the same controller, so this close gives back only the extra reference
      // and the stored pointer stays valid.
      SDL_GameControllerClose(controller);
      return;
    }
  }
  _gamepads.push_back({id, controller});
}

void InputDevices::Close(SDL_JoystickID id) {
  std::erase_if(_gamepads, [id](const Gamepad& g) {
    if (g.id != id) return false;
    SDL_GameControllerClose(g.controller);
    return true;
  });
  // The pad that went away can no longer hold anything down.
  _buttons.fill(false);
  _axes.fill(0);
}

void InputDevices::ReleaseAll() {
  _keys.fill(false);
  _mouseButtons.fill(false);
  _mouseWentDown.fill(false);
  _buttons.fill(false);
  _axes.fill(0);
  // The pending movement goes too; otherwise EndEvents would still publish what was gathered
  // before the release in this frame.
  _pendingDelta = _mouseDelta = Vector2::zero();
  _pendingScroll = _scroll = 0;
}

bool InputDevices::GetKey(int scancode) const {
  return scancode >= 0 && scancode < SDL_NUM_SCANCODES && _keys[scancode];
}

bool InputDevices::GetMouseButton(int sdlButton) const {
  return sdlButton >= 0 && sdlButton < static_cast<int>(_mouseButtons.size()) &&
         _mouseButtons[sdlButton];
}

bool InputDevices::MouseButtonWentDown(int sdlButton) const {
  return sdlButton >= 0 && sdlButton < static_cast<int>(_mouseWentDown.size()) &&
         _mouseWentDown[sdlButton];
}

Vector2 InputDevices::Stick(int axisX, int axisY) const {
  // SDL's y axis points down; the game's up.
  const Vector2 raw{_axes[axisX], -_axes[axisY]};
  const float length = raw.magnitude();
  if (length <= kDeadZoneMin) return Vector2::zero();
  // The dead zone works on the stick's length, not on each axis, so the direction is kept. A
  // length of 0.525 becomes (0.525 - 0.125) / 0.8 = 0.5, and anything from 0.925 up becomes 1. The
  // early return above also keeps the division below away from a zero length.
  const float scaled = std::min(1.0f, (length - kDeadZoneMin) / (kDeadZoneMax - kDeadZoneMin));
  return raw * (scaled / length);
}

// Gives the control's own value; the binding's scale is not applied here.
Vector2 InputDevices::Read(const InputBinding& b) const {
  const auto flag = [](bool on) { return Vector2{on ? 1.0f : 0.0f, 0}; };
  switch (b.kind) {
    case ControlKind::Key:
      return flag(GetKey(b.code));
    case ControlKind::MouseButton:
      return flag(GetMouseButton(b.code));
    case ControlKind::MouseDelta:
      return _mouseDelta;
    case ControlKind::MouseScroll:
      // The product is positive when wheel and code have the same sign: a scroll of -2 presses
      // code -1 (2 > 0) but not code 1.
      return flag(b.code == 0 ? _scroll != 0 : _scroll * static_cast<float>(b.code) > 0);
    case ControlKind::GamepadButton:
      // Unlike key and mouse lookups, pad codes index the arrays directly, so they must be in
      // range.
      return flag(_buttons[b.code]);
    case ControlKind::GamepadAxis:
      return {_axes[b.code], 0};
    case ControlKind::GamepadStick:
      return b.code == 0 ? Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY)
                         : Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
    case ControlKind::Composite: {
      const auto key = [&](int i) { return GetKey(b.parts[i]) ? 1.0f : 0.0f; };
      // Opposite keys cancel out. Up and right give (1, 1), length 1.414, which is scaled to about
      // (0.707, 0.707).
      const Vector2 v{key(3) - key(2), key(0) - key(1)};
      // Diagonals are as long as straight moves.
      const float length = v.magnitude();
      return length > 1 ? v / length : v;
    }
  }
  return Vector2::zero();
}

}  // namespace engine
