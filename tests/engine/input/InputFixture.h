/*
 * Gives the input tests a world with an installed input system and a player bound to a small
 * action map. A test records an action, pushes made-up SDL events into SDL's queue or loads a
 * script, steps frames, and compares the recorded phases and values. Events pushed between two
 * frames are seen together by the next frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputModule.h"
#include "engine/input/PlayerInput.h"
#include "support/TestWorld.h"

// The game's kind of action map, small: a stick, a look delta and a few buttons.
inline constexpr const char* kTestActions = R"({"maps": [{"name": "Player", "actions": [
  {"name": "Move", "type": "Value", "valueType": "Vector2",
   "bindings": [{"composite": "WASD"}, {"path": "gamepad/leftStick"}]},
  {"name": "Look", "type": "Value", "valueType": "Vector2", "bindings": [{"path": "mouse/delta"}]},
  {"name": "Jump", "type": "Button",
   "bindings": [{"path": "keyboard/space"}, {"path": "gamepad/a"}]},
  {"name": "Sprint", "type": "Button", "bindings": [{"path": "keyboard/left shift"}]},
  {"name": "Fire1", "type": "Button",
   "bindings": [{"path": "mouse/left"}, {"path": "gamepad/rightTrigger"}]},
  {"name": "Throttle", "type": "Value", "valueType": "Axis",
   "bindings": [{"path": "keyboard/e"}, {"path": "keyboard/q", "scale": -1},
                {"path": "keyboard/r", "scale": 0.5}, {"path": "keyboard/f", "scale": -0.5}]},
  {"name": "Switch", "type": "Button", "reports": "press",
   "bindings": [{"path": "keyboard/1"}, {"path": "mouse/scroll"}]}
]}]})";

// One callback of an action, copied out of its context so it can be compared after the frame has
// ended.
struct Report {
  engine::InputActionPhase phase;
  engine::Vector2 value;
  // The phase must match exactly, the value within 1e-4 per axis, so 0.70710 equals 0.70711 but
  // 0.707 and 0.708 differ.
  bool operator==(const Report& o) const {
    return phase == o.phase && std::abs(value.x - o.value.x) < 1e-4f &&
           std::abs(value.y - o.value.y) < 1e-4f;
  }
};

// GoogleTest finds this by its name and argument type when a comparison of reports fails. The
// names are indexed by the enum's number and must stay in its order.
inline void PrintTo(const Report& r, std::ostream* os) {
  static const char* names[] = {"Waiting", "Started", "Performed", "Canceled"};
  *os << names[static_cast<int>(r.phase)] << "(" << r.value.x << ", " << r.value.y << ")";
}

constexpr auto kStarted = engine::InputActionPhase::Started;
constexpr auto kPerformed = engine::InputActionPhase::Performed;
constexpr auto kCanceled = engine::InputActionPhase::Canceled;

// A headless world whose input system owns SDL's event queue (no display needed); tests push
// SDL events as a window would deliver them.
class InputTest : public ::testing::Test {
 protected:
  // `system` is initialised from `*w`, which works because `w` is declared before it.
  explicit InputTest(engine::InputOptions options = {})
      : system(engine::InstallInput(*w, options)) {
    // The file must be written before the load below asks for the same path.
    w.assets.Write("input/actions.json", kTestActions);
    player = &w->CreateGameObject("Player").AddComponent<engine::PlayerInput>();
    player->SetActions(
        {"input/actions.json", w->assets().Load<engine::InputActionAsset>("input/actions.json")});
  }

  // Every phase the action raises, in order.
  std::vector<Report>& Record(const char* action) {
    // The lambda and the caller both keep a reference to this log. A deque leaves references to
    // its elements valid when it grows at the end, so a test may record several actions.
    auto& log = _logs.emplace_back();
    player->FindAction(action)->triggered.Add([&log](const engine::InputContext& c) {
      log.push_back({c.phase, c.value});
    });
    return log;
  }

  // SDL copies the event into its queue, so the address of the parameter is enough. The call
  // returns 1 on success, 0 if filtered and a negative number on error; a failed assertion leaves
  // just this helper, not the test.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Fills in the scancode and leaves the keycode at zero, so keys are identified by position, not
  // by layout.
  static void Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    Push(e);
  }
  static void MouseButton(Uint8 button, bool down, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  // `dx` and `dy` are the relative motion, `x` and `y` the window position. They are independent
  // here, so a test has to keep them consistent itself. `state` is a mask such as
  // `SDL_BUTTON_LMASK`.
  static void MouseMove(int dx, int dy, int x = 0, int y = 0, Uint32 state = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    Push(e);
  }
  static void Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    Push(e);
  }
  // `type` is one of SDL's finger events; `x` and `y` are fractions of the window, not pixels.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }

  void Frame() { w->Frame(1.0f / 60.0f); }

  // Keep this above `system`: members are initialised in declaration order.
  TestWorld w;
  engine::InputSystem& system;
  engine::PlayerInput* player = nullptr;

 private:
  std::deque<std::vector<Report>> _logs;
};
