#include <cmath>
#include <vector>

#include "InputFixture.h"
#include "engine/core/LoadError.h"
#include "support/VideoDriverChoice.h"

using engine::InputDeviceKind;
using engine::Vector2;

namespace {

TEST_F(InputTest, KeyPressAndReleaseBothReachTheHandler) {
  auto& jump = Record("Jump");
  Key(SDL_SCANCODE_SPACE, true);
  Frame();
  // A press gives two reports in the same frame, started and then performed, both with the value 1
  // in x.
  EXPECT_EQ(jump, (std::vector<Report>{{kStarted, {1, 0}}, {kPerformed, {1, 0}}}));
  EXPECT_TRUE(player->FindAction("Jump")->isPressed());

  Key(SDL_SCANCODE_SPACE, true, true);  // key repeat while held is no new report
  Frame();
  Key(SDL_SCANCODE_SPACE, false);
  Frame();
  // Two reports from the press and one from the release; the repeat added none.
  EXPECT_EQ(jump.size(), 3u);
  EXPECT_EQ(jump.back(), (Report{kCanceled, {0, 0}}));

  // A tap shorter than a frame still reports both its press and its release.
  jump.clear();
  Key(SDL_SCANCODE_SPACE, true);
  Key(SDL_SCANCODE_SPACE, false);
  // Both events are handled in this one frame and in order. Looking only at the key's final state
  // would miss the tap.
  Frame();
  EXPECT_EQ(jump,
            (std::vector<Report>{{kStarted, {1, 0}}, {kPerformed, {1, 0}}, {kCanceled, {0, 0}}}));
}

// Unlike the recorded list, which gets started and performed for one press, `reported` is called
// once for the press and once for the release.
TEST_F(InputTest, ReportedHearsOncePerPressAndRelease) {
  int reports = 0;
  player->FindAction("Player/Sprint")->reported.Add([&](const engine::InputContext&) {
    ++reports;
  });
  Key(SDL_SCANCODE_LSHIFT, true);
  Frame();
  Key(SDL_SCANCODE_LSHIFT, false);
  Frame();
  EXPECT_EQ(reports, 2);
}

TEST_F(InputTest, PressOnlyActionIsHeardOncePerPressOfAKeyOrTurnOfTheWheel) {
  int reports = 0;
  player->FindAction("Switch")->reported.Add([&](const engine::InputContext& c) {
    EXPECT_TRUE(c.isPressed());
    ++reports;
  });
  Key(SDL_SCANCODE_1, true);
  Frame();
  Key(SDL_SCANCODE_1, false);
  Frame();
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(player->FindAction("Switch")->isPressed());

  // The wheel reads as held on the frame it turned, either way, and as released on the next.
  Wheel(-2);
  Frame();
  EXPECT_TRUE(player->FindAction("Switch")->isPressed());
  Frame();
  EXPECT_FALSE(player->FindAction("Switch")->isPressed());
  Wheel(1);
  Frame();
  Frame();
  EXPECT_EQ(reports, 3);
}

TEST_F(InputTest, CompositeKeysMakeANormalisedVector) {
  // W and D together give (1, 1), whose length is sqrt(2); scaled to length 1, each part is
  // sqrt(0.5), about 0.71.
  const float d = std::sqrt(0.5f);
  const struct {
    std::vector<SDL_Scancode> held;
    Vector2 move;
  } cases[] = {
      {{SDL_SCANCODE_W}, {0, 1}},
      {{SDL_SCANCODE_A}, {-1, 0}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
      {{SDL_SCANCODE_S, SDL_SCANCODE_A}, {-d, -d}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_S}, {0, 0}},  // opposite keys cancel out
  };
  auto* move = player->FindAction("Move");
  for (const auto& c : cases) {
    for (auto key : c.held)
      Key(key, true);
    Frame();
    EXPECT_NEAR(move->ReadVector2().x, c.move.x, 1e-5f) << c.held.size() << " keys";
    EXPECT_NEAR(move->ReadVector2().y, c.move.y, 1e-5f);
    for (auto key : c.held)
      Key(key, false);
    // Letting go takes a frame of its own, so the next case starts with no key held.
    Frame();
    EXPECT_FALSE(move->isPressed());
  }
}

TEST_F(InputTest, AxisActionTakesTheStrongestSignedBinding) {
  // Throttle: E +1, Q -1, R +0.5, F -0.5. Equal strengths are left out: either may win.
  struct Case {
    std::vector<SDL_Scancode> held;  // pressed in this order, one frame apart
    float value;
    float lastLetGo;  // once the last one pressed is let go again
  };
  const Case cases[] = {
      {{SDL_SCANCODE_Q}, -1, 0},
      {{SDL_SCANCODE_R}, 0.5f, 0},
      {{SDL_SCANCODE_F}, -0.5f, 0},                  // a weak one keeps its sign
      {{SDL_SCANCODE_R, SDL_SCANCODE_Q}, -1, 0.5f},  // not the sum, not the larger number
      {{SDL_SCANCODE_Q, SDL_SCANCODE_R}, -1, -1},    // whichever came first
      {{SDL_SCANCODE_F, SDL_SCANCODE_E}, 1, -0.5f},
  };
  auto* throttle = player->FindAction("Throttle");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.held.size() << " held, expecting " << c.value);
    for (const SDL_Scancode key : c.held) {
      Key(key, true);
      Frame();
    }
    EXPECT_FLOAT_EQ(throttle->ReadFloat(), c.value);
    Key(c.held.back(), false);
    Frame();
    EXPECT_FLOAT_EQ(throttle->ReadFloat(), c.lastLetGo);
    for (const SDL_Scancode key : c.held)
      Key(key, false);
    Frame();
    EXPECT_FLOAT_EQ(throttle->ReadFloat(), 0);
  }
}

TEST_F(InputTest, MouseDeltaIsTheFramesMovementWithYUp) {
  auto& look = Record("Look");
  MouseMove(4, 3);
  MouseMove(2, -1);  // two events in one frame add up
  Frame();
  // x is 4 + 2 = 6. SDL's y points down, so 3 - 1 = 2 becomes -2.
  EXPECT_EQ(look, (std::vector<Report>{{kStarted, {6, -2}}, {kPerformed, {6, -2}}}));
  MouseMove(1, 0);
  Frame();
  // The action was already active, so further movement is only performed, not started again. With
  // the cancel below, that makes four reports.
  EXPECT_EQ(look.back(), (Report{kPerformed, {1, 0}}));
  Frame();  // the mouse rests: the delta goes back to zero
  EXPECT_EQ(look.back(), (Report{kCanceled, {0, 0}}));
  EXPECT_EQ(look.size(), 4u);
}

TEST_F(InputTest, MouseButtonPressesAButtonAndMovesThePointer) {
  w->screen() = {800, 600, 96};
  auto& fire = Record("Fire1");
  MouseButton(SDL_BUTTON_LEFT, true, 100, 50);
  Frame();
  EXPECT_EQ(fire.back(), (Report{kPerformed, {1, 0}}));
  // The engine counts buttons from 0, while SDL's left button is 1.
  EXPECT_TRUE(system.GetMouseButton(0));
  // 600 - 50 = 550, so the screen height has to be set before the event.
  EXPECT_EQ(system.mousePosition().y, 550) << "screen points count from the bottom";
  MouseButton(SDL_BUTTON_LEFT, false, 100, 50);
  Frame();
  EXPECT_EQ(fire.back(), (Report{kCanceled, {0, 0}}));
}

// A pad through SDL's virtual joystick, seen by the engine as any game controller.
class GamepadTest : public InputTest {
 protected:
  GamepadTest() {
    // Returns a negative number on failure. A constructor can't stop the test, so the tests assert
    // on `index` or `joystick` before using the pad.
    index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
    Frame();  // the system opens the controller it is told about
    // SDL finds a joystick by its instance id only while it is open, so this must follow the frame
    // above. The handle belongs to whoever opened it and isn't closed here.
    joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  }
  // Runs before the base class is torn down, so the pad is detached while the input system still
  // exists.
  ~GamepadTest() override { SDL_JoystickDetachVirtual(index); }
  int index = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, StickAndButtonReachTheActions) {
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_NE(joystick, nullptr);
  EXPECT_EQ(system.devices().gamepadCount(), 1u);
  auto* move = player->FindAction("Move");
  auto& jump = Record("Jump");

  // Full forward (SDL's y points down), a small sideways wobble inside the dead zone.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  Frame();
  EXPECT_NEAR(move->ReadVector2().x, 0, 1e-4f);
  EXPECT_NEAR(move->ReadVector2().y, 1, 1e-4f);
  EXPECT_EQ(player->currentControlScheme(), InputDeviceKind::Gamepad);

  // About 6 percent of full deflection, within the dead zone.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -2000);
  Frame();
  EXPECT_FALSE(move->isPressed()) << "a resting stick reads zero";

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  // A virtual button is turned into an event only when SDL updates its joysticks, so press and
  // release need a frame each; set and cleared within one frame, the press would be lost.
  Frame();
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  Frame();
  EXPECT_EQ(jump,
            (std::vector<Report>{{kStarted, {1, 0}}, {kPerformed, {1, 0}}, {kCanceled, {0, 0}}}));

  // A trigger pulled past half way presses its button action.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  // 30000 of 32767 is about 0.92.
  Frame();
  EXPECT_TRUE(player->FindAction("Fire1")->isPressed());
}

TEST_F(GamepadTest, SchemeStaysWhenAutomaticSwitchingIsOff) {
  ASSERT_NE(joystick, nullptr);
  // Settles the scheme on the keyboard first, so that a switch caused by the pad would show.
  Key(SDL_SCANCODE_W, true);
  Frame();
  EXPECT_EQ(player->currentControlScheme(), InputDeviceKind::KeyboardMouse);
  player->neverAutoSwitchControlSchemes = true;
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Frame();
  EXPECT_TRUE(player->FindAction("Jump")->isPressed()) << "the pad still works";
  EXPECT_EQ(player->currentControlScheme(), InputDeviceKind::KeyboardMouse);
}

TEST_F(InputTest, WindowEventsReachTheWorld) {
  auto& sprint = Record("Sprint");
  auto windowEvent = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  };
  auto appEvent = [](SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  // A phone's app sent to the background lets go of everything, as a window losing focus does.
  const struct {
    const char* name;
    SDL_Event lose, regain;
  } ways[] = {
      {"window", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
       windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"app", appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Key(SDL_SCANCODE_LSHIFT, true);
    Frame();
    ASSERT_EQ(sprint.back().phase, kPerformed);
    Push(way.lose);
    Frame();
    EXPECT_FALSE(w->hasFocus());
    EXPECT_EQ(sprint.back(), (Report{kCanceled, {0, 0}})) << "a held key is let go on focus loss";
    Key(SDL_SCANCODE_LSHIFT, false);
    Push(way.regain);
    Frame();
    EXPECT_TRUE(w->hasFocus());
  }

  SDL_Event e = windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  e.window.data1 = 640;
  e.window.data2 = 480;
  Push(e);
  Frame();
  EXPECT_TRUE(w->hasFocus());
  EXPECT_EQ(w->screen().width, 640);
  EXPECT_EQ(w->screen().height, 480);

  EXPECT_FALSE(w->quitRequested());
  e = {};
  e.type = SDL_QUIT;
  Push(e);
  Frame();
  EXPECT_TRUE(w->quitRequested());
}

TEST_F(InputTest, DisabledPlayerHearsNothing) {
  auto& jump = Record("Jump");
  player->SetEnabled(false);
  Key(SDL_SCANCODE_SPACE, true);
  Frame();
  // The press is dropped and not stored for later, but the input system still knows that the key
  // is down.
  EXPECT_TRUE(jump.empty());
  // Re-enabled, it reads the key still held.
  player->SetEnabled(true);
  Frame();
  EXPECT_TRUE(player->FindAction("Jump")->isPressed());
}

TEST_F(InputTest, CursorStateIsKeptAndReachesTheWindowOnceThereIsOne) {
  struct Step {
    bool locked, visible;
  };
  // Each flag on its own, both ways.
  const Step steps[] = {{true, false}, {true, true}, {false, true}, {false, false}, {false, true}};
  for (const Step& s : steps) {
    system.SetCursorLocked(s.locked);
    system.SetCursorVisible(s.visible);
    EXPECT_EQ(system.cursorLocked(), s.locked);
    EXPECT_EQ(system.cursorVisible(), s.visible);
  }
  // With a display, SDL's cursor is shown and hidden with it. (The offscreen driver has no
  // pointer to hold, so the lock is only kept.)
  const VideoDriverChoice offscreen("offscreen");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  for (const Step& s : steps) {
    system.SetCursorLocked(s.locked);
    system.SetCursorVisible(s.visible);
    EXPECT_EQ(system.cursorLocked(), s.locked);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), s.visible ? SDL_ENABLE : SDL_DISABLE);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(InputTest, SceneObjectsNameTheirActionsAsset) {
  w.assets.Write("scenes/s.json", R"({"objects": [{"name": "Pad", "components": [
    {"type": "PlayerInput", "actions": "input/actions.json", "neverAutoSwitchControlSchemes": true}]}]})");
  // From here on `player` must not be used; the test looks up the new component instead.
  w->LoadSceneNow("scenes/s.json");  // in place of the fixture's scene and its player
  auto* pad = w->Find("Pad")->GetComponent<engine::PlayerInput>();
  ASSERT_NE(pad, nullptr);
  EXPECT_TRUE(pad->neverAutoSwitchControlSchemes);
  Key(SDL_SCANCODE_SPACE, true);
  Frame();
  EXPECT_TRUE(pad->FindAction("Jump")->isPressed());

  // A bad asset stops the scene with an error naming the asset's file and the action.
  w.assets.Write("input/bad.json", R"({"maps": [{"name": "P", "actions": [
    {"name": "Fly", "bindings": [{"path": "keyboard/wings"}]}]}]})");
  w.assets.Write("scenes/bad.json", R"({"objects": [{"name": "Pad", "components": [
    {"type": "PlayerInput", "actions": "input/bad.json"}]}]})");
  try {
    w->LoadSceneNow("scenes/bad.json");
    // Leaves the test at once, which is fine here because no further cases follow.
    FAIL() << "loaded";
  } catch (const engine::LoadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("input/bad.json"), std::string::npos) << message;
    EXPECT_NE(message.find("'Fly'"), std::string::npos) << message;
  }
}

}  // namespace
