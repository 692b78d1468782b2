#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputScript.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Subsystem.h"

namespace engine {

class InputAction;
class PlayerInput;
class World;

struct InputOptions {
  // Opens SDL's events, joysticks and game controllers and owns the event pump; off for
  // headless runs, which hear only the input script.
  bool devices = true;
  // The left mouse button and the pointer stand in for a finger (to try the touch controls on
  // a desktop); the mouse then reports nothing as a mouse.
  bool mouseAsTouch = false;
};

// What the pointer devices did this frame, for the interface's event system.
struct PointerFrame {
  bool mousePresent = false;  // false in touch runs and when the mouse stands in for a finger
  Vector2 mousePosition;      // screen pixels from the bottom-left corner
  // Left, right, middle; a click shorter than a frame shows as held for its frame (and released
  // in the next), so that the interface sees the press.
  std::array<bool, 3> mouseButtons{};
  std::span<const Touch> touches;
};

// The input devices of a run. Each frame it pumps SDL's events (routing window events to the
// world), keeps the keyboard, mouse, pads and touches, feeds the input script, and lets every
// enabled PlayerInput's actions report what changed.
class InputSystem : public Subsystem {
 public:
  InputSystem(World& world, InputOptions options);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void BeginFrame() override;

  // --- actions
  void Register(PlayerInput& player);
  void Unregister(PlayerInput& player);

  // --- scripted input; throws LoadError naming the file and the entry
  void LoadScript(const std::filesystem::path& file);
  void SetScript(InputScript script);
  bool scriptFinished() const { return _scriptNext >= _script.entries.size(); }
  // The length the script gives frame `frame`, if it gives one.
  std::optional<float> ScriptFrameTime(std::int64_t frame) const;
  // A click entry of the script is due: the element to press, by object name. The interface
  // lives above this module, so whoever wires the two answers it.
  Event<const std::string&> scriptClick;

  // --- touches (always tracked; the call is there for code written against an input package
  // that needs it switched on)
  void EnableEnhancedTouchSupport() {}
  std::span<const Touch> activeTouches() const { return _touches.touches(); }
  int touchCount() const { return _touches.touchCount(); }
  bool mouseAsTouch() const { return _options.mouseAsTouch; }
  void SetMouseAsTouch(bool value);
  // Whether the platform reports a touch screen.
  bool touchScreen() const;
  // A finger event for the next frame's input, taken as SDL's finger events are: `finger` tells
  // fingers apart (any caller's own key); positions in screen pixels from the bottom-left corner.
  void QueueFinger(std::int64_t finger, TouchPhase phase, Vector2 position);
  // Fingers put down since the start (from every source).
  long fingerDowns() const { return _fingerDowns; }

  // --- the phone's gyroscope: turn rate in radians per second about the device's x, y, z axes
  // (zero without one); from SDL's sensor, or the script's gyroscope entries
  Vector3 gyroscope() const { return _gyroscope; }
  bool hasGyroscope() const { return _gyroSensor != nullptr || _gyroScripted; }

  // --- mouse and keyboard
  Vector2 mousePosition() const { return _devices.mousePosition(); }
  // 0 left, 1 right, 2 middle.
  bool GetMouseButton(int button) const;
  const InputDevices& devices() const { return _devices; }

  // --- cursor; stored always, applied when there is a window
  void SetCursorLocked(bool locked);
  bool cursorLocked() const { return _cursorLocked; }
  void SetCursorVisible(bool visible);
  bool cursorVisible() const { return _cursorVisible; }

  // Raised at the end of each frame's input, after the actions have reported.
  Event<const PointerFrame&> pointers;
  // Raised whenever an enabled player's action takes a new value, after it reported; for
  // whoever records what a person did.
  Event<const InputAction&> actionChanged;
  // Raised when the application loses (false) or regains (true) its focus.
  Event<bool> focusChanged;

 private:
  void Handle(const SDL_Event& event);
  void HandleMouseAsFinger(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  void LoseFocus();
  void GainFocus();
  void FeedScript();
  void ApplyScripted(const std::string& action, Vector2 value);
  void Evaluate();
  void Evaluate(InputAction& action);
  Vector2 ScreenPoint(float normalizedX, float normalizedY) const;
  void Finger(std::int64_t source, TouchPhase phase, Vector2 position);
  void OpenGyroscope();

  World& _world;
  InputOptions _options;
  bool _sdl = false;  // this system opened SDL's input parts
  Uint32 _sdlParts = 0;
  InputDevices _devices;
  TouchTracker _touches;
  struct QueuedFinger {
    std::int64_t source;
    TouchPhase phase;
    Vector2 position;
  };
  std::vector<QueuedFinger> _queuedFingers;
  long _fingerDowns = 0;
  SDL_Sensor* _gyroSensor = nullptr;
  bool _gyroScripted = false;
  Vector3 _gyroscope;
  std::vector<PlayerInput*> _players;  // enabled ones; each leaves in OnDisable
  bool _evaluating = false;
  InputDeviceKind _lastUsed = InputDeviceKind::None;

  InputScript _script;
  std::size_t _scriptNext = 0;
  std::map<std::string, Vector2, std::less<>> _scriptValues;  // for players enabled later

  bool _cursorLocked = false;
  bool _cursorVisible = true;
};

}  // namespace engine
