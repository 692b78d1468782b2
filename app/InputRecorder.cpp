/*
 * Records a session's input as a script that can be replayed frame by frame. Event handlers turn
 * actions, focus changes, touches and named clicks into entries stamped with a frame number, and
 * OnPointers also stores each frame's length. Mouse use is gathered separately as a gesture and,
 * on release, becomes either a click on a named control or a finger's touches. Write puts the
 * entries in frame order and saves them as JSON.
 */
#include "app/InputRecorder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "app/UiClicker.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace {
// The mouse pointer of the event system.
constexpr int kMousePointer = -1;
}  // namespace

// The recorder keeps references to the world, input, event system and clicker, so all four must
// outlive it: the destructor still uses three of them to unsubscribe.
InputRecorder::InputRecorder(engine::World& world, engine::InputSystem& input,
                             engine::EventSystem& events, UiClicker& clicker,
                             std::filesystem::path file)
    : _world(world), _input(input), _events(events), _clicker(clicker), _file(std::move(file)) {
  _script.byFrame = true;
  _actionToken = _input.actionChanged.Add([this](const engine::InputAction& a) { OnAction(a); });
  _pointerToken =
      _input.pointers.Add([this](const engine::PointerFrame& frame) { OnPointers(frame); });
  _focusToken = _input.focusChanged.Add([this](bool focus) { OnFocus(focus); });
  _pressToken =
      _events.onPress.Add([this](int pointer, engine::Component& c) { OnPress(pointer, c); });
  _clickToken =
      _events.onClick.Add([this](int pointer, engine::Component& c) { OnClick(pointer, c); });
  _namedClickToken = _clicker.onClick.Add([this](const std::string& name) { OnNamedClick(name); });
  _namedPointerToken = _clicker.onPointer.Add(
      [this](engine::Vector2 at, bool pressed) { OnNamedPointer(at, pressed); });
}

InputRecorder::~InputRecorder() {
  _input.actionChanged.Remove(_actionToken);
  _input.pointers.Remove(_pointerToken);
  _input.focusChanged.Remove(_focusToken);
  _events.onPress.Remove(_pressToken);
  _events.onClick.Remove(_clickToken);
  _clicker.onClick.Remove(_namedClickToken);
  _clicker.onPointer.Remove(_namedPointerToken);
}

// A named click that arrives after this frame's input was read belongs to the next frame's input.
// If OnPointers has already run for frame 120, the click is stamped 121; before that it is stamped
// 120.
std::int64_t InputRecorder::namedFrame() const {
  return _inputReadFor == frame() ? frame() + 1 : frame();
}

void InputRecorder::OnNamedClick(const std::string& name) {
  engine::InputScript::Entry e;
  e.kind = engine::InputScript::Kind::Click;
  e.action = name;
  e.frame = namedFrame();
  _script.entries.push_back(std::move(e));
}

void InputRecorder::OnNamedPointer(engine::Vector2 at, bool pressed) {
  engine::InputScript::Entry e =
      Touch(kClickerFinger, pressed ? engine::TouchPhase::Began : engine::TouchPhase::Ended, at);
  // Touch has already stamped the current frame, which would be one too early once this frame's
  // input has been read.
  e.frame = namedFrame();
  _script.entries.push_back(std::move(e));
}

std::int64_t InputRecorder::frame() const {
  return _world.time().frameCount;
}

void InputRecorder::Add(engine::InputScript::Entry entry) {
  entry.frame = frame();
  _script.entries.push_back(std::move(entry));
}

void InputRecorder::OnAction(const engine::InputAction& action) {
  engine::InputScript::Entry e;
  e.kind = engine::InputScript::Kind::Action;
  e.action = action.name();
  e.value = action.ReadVector2();
  Add(std::move(e));
}

void InputRecorder::OnFocus(bool focus) {
  engine::InputScript::Entry e;
  e.kind = engine::InputScript::Kind::Focus;
  e.value = {focus ? 1.0f : 0.0f, 0};
  Add(std::move(e));
}

engine::InputScript::Entry InputRecorder::Touch(int finger, engine::TouchPhase phase,
                                                engine::Vector2 position) const {
  engine::InputScript::Entry e;
  e.kind = engine::InputScript::Kind::Touch;
  e.frame = frame();
  e.touch = finger;
  e.phase = phase;
  e.position = position;
  return e;
}

void InputRecorder::OnPointers(const engine::PointerFrame& pointers) {
  // Every frame passes here once, after its input: the frame's length goes first.
  _script.frameTimes[frame()] = _world.time().unscaledDeltaTime;
  _inputReadFor = frame();
  // A finger that has not changed adds nothing to the replay, so only beginnings, moves and ends
  // are kept.
  for (const engine::Touch& t : pointers.touches)
    if (t.phase != engine::TouchPhase::Stationary)
      _script.entries.push_back(Touch(t.touchId, t.phase, t.position));
  if (pointers.mousePresent) RecordMouse(pointers);
}

// Follows the left button through press, movement and release. The entries wait in _mouse because
// only the release shows whether the gesture was a plain click on a control.
void InputRecorder::RecordMouse(const engine::PointerFrame& pointers) {
  const bool held = pointers.mouseButtons[0];
  const engine::Vector2 at = pointers.mousePosition;
  if (held && !_mouse) {
    _mouse.emplace();
    _mouse->pressed = _pressedNow;
    // Decided at the press, while the control is still on show; the click itself may hide it or
    // change the screen.
    _mouse->byName = _pressedNow && ClickableByName(*_pressedNow);
    _mouse->touches.push_back(Touch(kMouseFinger, engine::TouchPhase::Began, at));
  } else if (held && (at.x != _mousePosition.x || at.y != _mousePosition.y)) {
    _mouse->touches.push_back(Touch(kMouseFinger, engine::TouchPhase::Moved, at));
  } else if (!held && _mouse) {
    engine::Component* control = _mouse->pressed.get();
    // The click has to reach the same control that was pressed. If that control has gone or the
    // pointer was released elsewhere, the gesture is kept as touches.
    const bool clicked = control && _clickedNow.get() == control;
    if (clicked && _mouse->byName) {
      engine::InputScript::Entry e;
      e.kind = engine::InputScript::Kind::Click;
      // The name replaces the gathered touches, so the replay does not depend on where the control
      // sits on the screen. The entry carries the frame of the release.
      e.action = control->gameObject().name();
      Add(std::move(e));
    } else {
      _mouse->touches.push_back(Touch(kMouseFinger, engine::TouchPhase::Ended, at));
      // These touches keep the frames at which they happened. A press at frame 50 released at 60
      // is added behind entries from frames 51 to 59, which is why Write sorts.
      for (auto& t : _mouse->touches)
        _script.entries.push_back(std::move(t));
    }
    _mouse.reset();
  }
  _mousePosition = at;
  // Presses and clicks count only for the frame in which they were reported; a leftover one could
  // be matched with a later gesture.
  _pressedNow = nullptr;
  _clickedNow = nullptr;
}

void InputRecorder::OnPress(int pointer, engine::Component& control) {
  if (pointer == kMousePointer) _pressedNow = &control;
}

void InputRecorder::OnClick(int pointer, engine::Component& control) {
  if (pointer == kMousePointer) _clickedNow = &control;
}

// A name identifies a button or toggle only if exactly one RectTransform found in the world
// belongs to an object of that name. With two called "Close", the replay could not tell which was
// meant, so the gesture is recorded as touches.
bool InputRecorder::ClickableByName(const engine::Component& control) const {
  if (!dynamic_cast<const engine::Button*>(&control) &&
      !dynamic_cast<const engine::Toggle*>(&control))
    return false;
  const std::string& name = control.gameObject().name();
  int shown = 0;
  for (const engine::RectTransform* r : _world.FindObjectsOfType<engine::RectTransform>())
    shown += r->gameObject().name() == name;
  return shown == 1;
}

void InputRecorder::Write() const {
  // Sorting a copy leaves the recording itself as it was. The sort is stable, so entries of one
  // frame keep the order in which they were added.
  engine::InputScript script = _script;
  // A mouse gesture's touches join when the gesture ends; the replay wants them in frame order.
  std::stable_sort(script.entries.begin(), script.entries.end(),
                   [](const auto& a, const auto& b) { return a.frame < b.frame; });
  std::ofstream out(_file);
  const engine::Json entries = script.ToJson();
  // One entry a line: a demo stays readable and diffs well.
  out << "[\n";
  for (std::size_t i = 0; i < entries.size(); ++i)
    out << "  " << entries[i].dump() << (i + 1 < entries.size() ? ",\n" : "\n");
  out << "]\n";
  // Closing flushes the buffer, so the test below also catches a write that fails only at the end,
  // as on a full disk, besides a file that could not be opened.
  out.close();
  if (!out) throw std::runtime_error("cannot write the recorded input to " + _file.string());
  _world.log().Info("Recorded {} input entries over {} frames to {}", script.entries.size(),
                    script.frameTimes.size(), _file.string());
}
