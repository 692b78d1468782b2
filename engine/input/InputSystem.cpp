/*
 * Runs the input side of each frame: SDL events, queued fingers and script entries become device
 * and touch state, and the registered players' actions are evaluated against it. BeginFrame drives
 * the sequence, and control changes and scripted values are evaluated as they arrive, ahead of the
 * evaluation that closes the frame. Handlers run inside these loops and may enable or disable
 * players, so the player list is walked by index and _evaluating tells Unregister to leave slots
 * in place. Pointer listeners get their picture of the frame last.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/PlayerInput.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr Uint32 kSdlParts = SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
// Keys of the touch tracker for fingers that are not SDL's.
constexpr std::int64_t kMouseFinger = -1;
// Offsets that keep finger numbers from different sources apart: finger 0 of a script and finger 0
// of the queue get the keys 2^48 and 2^49, so they are tracked as two touches.
constexpr std::int64_t kScriptFingers = std::int64_t{1} << 48;
constexpr std::int64_t kQueuedFingers = std::int64_t{1} << 49;

// Lets the cursor setters run without SDL's video part; they then only record the wanted state.
bool HasWindow() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

InputSystem::InputSystem(World& world, InputOptions options) : _world(world), _options(options) {
  if (!_options.devices) return;
  _sdlParts = kSdlParts;
  if (SDL_InitSubSystem(_sdlParts) != 0) {
    // Without pads the keyboard, mouse and touch screen still work.
    _world.log().Warning("No game controllers: {}", SDL_GetError());
    // Records what was really started, as the destructor quits exactly these parts.
    _sdlParts = SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(_sdlParts) != 0) {
      _world.log().Warning("Input devices unavailable: {}", SDL_GetError());
      return;
    }
  }
  // Reached only when a subsystem is up. Event polling, the pointer frame's mouse and the
  // destructor's SDL cleanup depend on this flag.
  _sdl = true;
  OpenGyroscope();
}

void InputSystem::OpenGyroscope() {
  // Aiming by turning the phone is a choice of the player's; without a gyroscope it does nothing.
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  // Added only after the start succeeded, so the destructor also quits the sensor part.
  _sdlParts |= SDL_INIT_SENSOR;
  for (int i = 0; i < SDL_NumSensors(); ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) {
      // Takes the first gyroscope that opens; if one fails, the search goes on.
      _gyroSensor = SDL_SensorOpen(i);
      if (_gyroSensor) return;
    }
}

InputSystem::~InputSystem() {
  // A player may outlive the system, so its back pointer is cleared. Slots can be null after
  // Unregister ran during an evaluation.
  for (PlayerInput* p : _players)
    if (p) p->_system = nullptr;
  if (!_sdl) return;
  // The sensor and the pads have to be closed while their SDL parts are still running.
  if (_gyroSensor) SDL_SensorClose(_gyroSensor);
  _devices.CloseAll();
  SDL_QuitSubSystem(_sdlParts);
}

void InputSystem::BeginFrame() {
  // The per-frame touch and device data is reset before polling, because the events below add to
  // it.
  _touches.BeginFrame();
  _devices.BeginFrame();
  if (_sdl) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      Handle(event);
  }
  // Fingers queued since the last frame join this frame's events, ahead of the script and the
  // final evaluation.
  for (const QueuedFinger& f : _queuedFingers)
    Finger(kQueuedFingers + f.source, f.phase, f.position);
  _queuedFingers.clear();
  // Must come before the last Evaluate: until this call, mouse-delta and scroll bindings read the
  // previous frame's movement.
  _devices.EndEvents();
  FeedScript();
  Evaluate();
  // Removes the slots Unregister set to null, now that the evaluation loops are done.
  std::erase(_players, nullptr);

  if (pointers.HasListeners()) {
    PointerFrame frame;
    // A mouse that stands in for a finger is already among the touches, so it is not reported as a
    // mouse too.
    frame.mousePresent = _sdl && !_options.mouseAsTouch;
    frame.mousePosition = _devices.mousePosition();
    static constexpr int kSdlButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    // A button pressed and released within one frame is already up here; the went-down flag still
    // shows it as pressed for this frame.
    for (int i = 0; i < 3; ++i)
      frame.mouseButtons[i] = GetMouseButton(i) || _devices.MouseButtonWentDown(kSdlButtons[i]);
    frame.touches = _touches.touches();
    pointers.Raise(frame);
  }
}

// Cases that return are finished here; those that break, and unlisted events, go on to the
// devices.
void InputSystem::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      _world.Quit();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      LoseFocus();
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      GainFocus();
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        LoseFocus();
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        GainFocus();
      else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Stored at once, so later events of the same poll are converted with the new size.
        _world.screen().width = e.window.data1;
        _world.screen().height = e.window.data2;
      }
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(e);
      return;
    case SDL_SENSORUPDATE:
      if (_gyroSensor && e.sensor.which == SDL_SensorGetInstanceID(_gyroSensor))
        _gyroscope = {e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]};
      return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Motion and buttons go to the touch tracker and do not reach mouse bindings. The wheel is
      // not among these cases and still does.
      if (_options.mouseAsTouch) {
        HandleMouseAsFinger(e);
        return;
      }
      break;
    default:
      break;
  }
  const bool changed = _devices.Handle(e, _world.screen().height);
  // None means no keyboard, mouse or pad has been used yet, and must not replace an earlier Touch.
  if (_devices.lastUsed() != InputDeviceKind::None) _lastUsed = _devices.lastUsed();
  // Each change reports at once, so a press and a release within one frame are both heard.
  if (changed) Evaluate();
}

// SDL gives finger positions as 0..1 from the top-left corner. On an 800x600 screen, (0.25, 0.25)
// becomes (200, 450) from the bottom-left.
Vector2 InputSystem::ScreenPoint(float x, float y) const {
  const Screen& s = _world.screen();
  return {x * static_cast<float>(s.width), (1 - y) * static_cast<float>(s.height)};
}

void InputSystem::HandleFinger(const SDL_Event& e) {
  const Vector2 p = ScreenPoint(e.tfinger.x, e.tfinger.y);
  const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
  Finger(id,
         e.type == SDL_FINGERDOWN     ? TouchPhase::Began
         : e.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                      : TouchPhase::Ended,
         p);
}

// SDL, queued and scripted fingers and the mouse's presses and releases meet here. The source is
// the tracker's key, so it must be the same from a finger's Began to its end.
void InputSystem::Finger(std::int64_t source, TouchPhase phase, Vector2 position) {
  _lastUsed = InputDeviceKind::Touch;
  switch (phase) {
    case TouchPhase::Began:
      if (_touches.Down(source, position)) ++_fingerDowns;
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      _touches.Move(source, position);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      _touches.Up(source, position, phase == TouchPhase::Canceled);
      break;
  }
}

// Takes effect at the next BeginFrame, not at once. The position is used as given, so it must
// already be in screen pixels from the bottom-left.
void InputSystem::QueueFinger(std::int64_t finger, TouchPhase phase, Vector2 position) {
  _queuedFingers.push_back({finger, phase, position});
}

bool InputSystem::touchScreen() const {
  return _sdl && SDL_GetNumTouchDevices() > 0;
}

void InputSystem::HandleMouseAsFinger(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    // Only a drag with the left button held moves the finger; a hovering mouse has no touch to
    // move.
    if (e.motion.state & SDL_BUTTON_LMASK)
      _touches.Move(kMouseFinger, {static_cast<float>(e.motion.x),
                                   static_cast<float>(_world.screen().height - e.motion.y)});
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  const Vector2 p{static_cast<float>(e.button.x),
                  static_cast<float>(_world.screen().height - e.button.y)};
  Finger(kMouseFinger, e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, p);
}

void InputSystem::LoseFocus() {
  // Nothing stays held while the game is away; the releases report before the focus change.
  _devices.ReleaseAll();
  _touches.CancelAll();
  Evaluate();
  _world.SetApplicationFocus(false);
  focusChanged.Raise(false);
}

void InputSystem::GainFocus() {
  _world.SetApplicationFocus(true);
  focusChanged.Raise(true);
}

void InputSystem::SetMouseAsTouch(bool value) {
  if (value == _options.mouseAsTouch) return;
  _options.mouseAsTouch = value;
  // Cancels a touch the mouse may have begun; after switching the option off, its release would no
  // longer reach the tracker.
  _touches.Up(kMouseFinger, _devices.mousePosition(), true);
}

bool InputSystem::GetMouseButton(int button) const {
  // The order here is left, right, middle, while SDL numbers them left, middle, right, hence the
  // table. Other indexes read as not pressed.
  static constexpr int kSdlButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  return button >= 0 && button < 3 && _devices.GetMouseButton(kSdlButtons[button]);
}

// --- actions

void InputSystem::Register(PlayerInput& player) {
  // Registering twice has no effect; a second slot would evaluate the player's actions twice.
  if (std::find(_players.begin(), _players.end(), &player) != _players.end()) return;
  _players.push_back(&player);
  // A script only states changes, so a player enabled late takes over the current values. If Move
  // was set at 1 s and the player is enabled at 2 s, Move starts with that value.
  for (InputAction& a : player.allActions()) {
    const auto it = _scriptValues.find(a.name());
    if (it != _scriptValues.end()) a.SetScripted(it->second);
  }
}

void InputSystem::Unregister(PlayerInput& player) {
  const auto it = std::find(_players.begin(), _players.end(), &player);
  if (it == _players.end()) return;
  // A handler may disable a player while the actions report; the slot goes after the frame.
  if (_evaluating)
    *it = nullptr;
  else
    _players.erase(it);
}

void InputSystem::Evaluate() {
  // A handler can cause a nested evaluation. Only the outermost call clears the flag; if an inner
  // one did, Unregister would erase a slot and shift the indexes under the outer loop.
  const bool outer = !_evaluating;
  _evaluating = true;
  // The size is read again on each pass, so a player added by a handler is evaluated in this round
  // too.
  for (std::size_t i = 0; i < _players.size(); ++i) {
    PlayerInput* player = _players[i];
    if (!player) continue;
    player->UseDevice(_lastUsed);
    for (InputAction& a : player->allActions()) {
      Evaluate(a);
      if (!_players[i]) break;  // disabled by a handler
    }
  }
  if (outer) _evaluating = false;
}

void InputSystem::Evaluate(InputAction& action) {
  if (!actionChanged.HasListeners()) {
    action.Evaluate(_devices);
    return;
  }
  // The change is found by comparing values around the evaluation, so an action that keeps its
  // value raises nothing.
  const Vector2 before = action.ReadVector2();
  action.Evaluate(_devices);
  const Vector2 after = action.ReadVector2();
  if (after.x != before.x || after.y != before.y) actionChanged.Raise(action);
}

// --- scripted input

void InputSystem::LoadScript(const std::filesystem::path& file) {
  SetScript(InputScript::Load(file));
}

void InputSystem::SetScript(InputScript script) {
  _script = std::move(script);
  // Playback starts over at the first entry, but the game's clock does not: entries whose time or
  // frame has already passed are all due at the next feed.
  _scriptNext = 0;
  _scriptValues.clear();
}

void InputSystem::FeedScript() {
  const Time& time = _world.time();
  // Float frame times add up with rounding; an entry at 1.0 s is due on the frame that ends there.
  constexpr double kSlack = 1e-6;
  while (_scriptNext < _script.entries.size()) {
    const InputScript::Entry& e = _script.entries[_scriptNext];
    // With the slack, a clock at 0.9999995 s already runs an entry at 1.0 s. Frame numbers are
    // whole and need none.
    const bool due =
        _script.byFrame ? e.frame <= time.frameCount : e.time <= time.unscaledTime + kSlack;
    if (!due) break;
    ++_scriptNext;
    if (e.kind == InputScript::Kind::Action) {
      ApplyScripted(e.action, e.value);
      continue;
    }
    if (e.kind == InputScript::Kind::Click) {
      // Only the name is passed on; finding and pressing the element is up to the listeners.
      scriptClick.Raise(e.action);
      continue;
    }
    if (e.kind == InputScript::Kind::Focus) {
      if (e.value.x != 0)
        GainFocus();
      else
        LoseFocus();
      continue;
    }
    if (e.kind == InputScript::Kind::Gyroscope) {
      _gyroScripted = true;
      _gyroscope = e.rate;
      continue;
    }
    Finger(kScriptFingers + e.touch, e.phase, e.position);
  }
}

// Frames without a length give nullopt, as does every frame of a parsed script keyed by time,
// since Parse refuses lengths there.
std::optional<float> InputSystem::ScriptFrameTime(std::int64_t frame) const {
  const auto it = _script.frameTimes.find(frame);
  if (it == _script.frameTimes.end()) return std::nullopt;
  return it->second;
}

void InputSystem::ApplyScripted(const std::string& action, Vector2 value) {
  // Kept even if no player has the action yet, so that Register can hand it to players enabled
  // later.
  _scriptValues[action] = value;
  bool found = false;
  // The same guard as in Evaluate, since handlers run in this loop as well.
  const bool outer = !_evaluating;
  _evaluating = true;
  // By index: a handler may enable another player, which joins the list.
  for (std::size_t i = 0; i < _players.size(); ++i) {
    PlayerInput* player = _players[i];
    if (!player) continue;
    if (InputAction* a = player->FindAction(action)) {
      found = true;
      a->SetScripted(value);
      // Reported now, so a press and release on one frame are both heard.
      Evaluate(*a);
    }
  }
  if (outer) _evaluating = false;
  // With no players registered there is nothing to warn about; the value simply waits for one.
  if (!found && !_players.empty())
    _world.log().Warning("Input script: no action '{}' in the enabled player inputs", action);
}

// --- cursor

void InputSystem::SetCursorLocked(bool locked) {
  // Remembered even without a window, so the wanted state is kept in headless runs.
  _cursorLocked = locked;
  if (HasWindow()) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void InputSystem::SetCursorVisible(bool visible) {
  _cursorVisible = visible;
  if (HasWindow()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
