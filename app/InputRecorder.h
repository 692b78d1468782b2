#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputScript.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {
class Component;
class EventSystem;
class InputAction;
class InputSystem;
class World;
struct PointerFrame;
}  // namespace engine
class UiClicker;

// Writes what a person did in a session as an input script keyed by frame, with each frame's
// length: the actions' values as they change, clicks on named controls, touches, and the
// application's focus. Replayed headless with the same seed, the script plays the same game (a
// demo). A mouse press and release on one button or toggle is kept as a click on the control's
// name; any other mouse gesture (a slider dragged, a press on nothing) as a finger's touches at
// the same places. Presses made by name (a script's clicks, the playtester's) are kept alike.
class InputRecorder {
 public:
  InputRecorder(engine::World& world, engine::InputSystem& input, engine::EventSystem& events,
                UiClicker& clicker, std::filesystem::path file);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Writes the script; throws std::runtime_error naming the file when it cannot.
  void Write() const;

 private:
  // The finger a recorded mouse gesture becomes, apart from the touch screen's own.
  static constexpr int kMouseFinger = 9;
  // The finger a press made by name at a point becomes.
  static constexpr int kClickerFinger = 8;
  struct Gesture {
    std::vector<engine::InputScript::Entry> touches;
    engine::Ref<engine::Component> pressed;
    // Judged at the press, while the control is shown: a click often closes its screen.
    bool byName = false;
  };

  std::int64_t frame() const;
  // The frame a press made by name takes effect in: this one while its input is being read, the
  // next once it has been (the playtester presses between frames).
  std::int64_t namedFrame() const;
  void OnAction(const engine::InputAction& action);
  void OnPointers(const engine::PointerFrame& frame);
  void OnFocus(bool focus);
  void OnPress(int pointer, engine::Component& control);
  void OnClick(int pointer, engine::Component& control);
  void OnNamedClick(const std::string& name);
  void OnNamedPointer(engine::Vector2 at, bool pressed);
  void RecordMouse(const engine::PointerFrame& frame);
  engine::InputScript::Entry Touch(int finger, engine::TouchPhase phase,
                                   engine::Vector2 position) const;
  // A control a click entry can name: a button or toggle whose name no other shown element has.
  bool ClickableByName(const engine::Component& control) const;
  void Add(engine::InputScript::Entry entry);

  engine::World& _world;
  engine::InputSystem& _input;
  engine::EventSystem& _events;
  UiClicker& _clicker;
  std::filesystem::path _file;
  engine::InputScript _script;
  std::optional<Gesture> _mouse;  // while the mouse button is held
  // The interface hears of a mouse press and click before this frame's pointers reach here.
  engine::Ref<engine::Component> _pressedNow, _clickedNow;
  engine::Vector2 _mousePosition;
  std::int64_t _inputReadFor = -1;  // the last frame whose input was read
  engine::EventToken _actionToken, _pointerToken, _focusToken, _pressToken, _clickToken;
  engine::EventToken _namedClickToken, _namedPointerToken;
};
