#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InMatch.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/UI/MobileControls.h"
#include "app/PointerBridge.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "support/TestVehicle.h"

namespace {

using engine::Vector2;

constexpr const char* kTouchOn = R"({"GameSettings":{"TouchControls":1}})";

// A vehicle that tells the match when the player takes a seat and leaves it, as every real one
// does, with its kind's number.
class SeatReporting : public TestVehicle {
  FLAGFALL_REFLECT(SeatReporting, TestVehicle)

 public:
  int kind = 1;
  void SitDown(Character& character) override {
    TestVehicle::SitDown(character);
    Report(character, true);
  }
  void StandUp(Character& character) override {
    const bool driver = character.VehicleData.driver;
    TestVehicle::StandUp(character);
    Velmor::Bootstrap::Require(world()).GameData()->MatchData->OnPlayerVehicle.Raise(kind, driver,
                                                                                     false);
  }

 private:
  void Report(Character& character, bool inCar) {
    Velmor::Bootstrap::Require(world()).GameData()->MatchData->OnPlayerVehicle.Raise(
        kind, character.VehicleData.driver, inCar);
  }
};

// A deployed player on a phone: fingers go in as the input script's touch entries, through the
// real input, canvas and event system.
struct OnTouch : InMatch {
  explicit OnTouch(const std::string& profile = kTouchOn) : InMatch(profile) {}

  // The fingers reach the interface as they do in the game.
  PointerBridge bridge{input(), *world->GetSubsystem<engine::EventSystem>()};

  engine::InputSystem& input() { return *world->GetSubsystem<engine::InputSystem>(); }
  MobileControls& controls() { return Get<MobileControls>("MobileControls"); }
  // The centre of a control of the scheme shown (or of the controls' own buttons).
  Vector2 Centre(const std::string& name) {
    world->GetSubsystem<engine::UiSystem>()->RefreshAll();
    engine::GameObject* scheme = controls().currentScheme();
    for (engine::GameObject* under : {scheme, &controls().gameObject()}) {
      if (!under) continue;
      std::vector<engine::RectTransform*> rects;
      under->GetComponentsInChildren(rects);
      for (engine::RectTransform* r : rects)
        if (r->gameObject().name() == name) return r->screenRect().center();
    }
    ADD_FAILURE() << "no shown control " << name;
    return {};
  }
  Vector2 Open() { return {world->screen().width * 0.5f, world->screen().height * 0.6f}; }

  void Finger(int finger, const char* phase, Vector2 at) {
    _pending.push_back({{"t", 0}, {"touch", finger}, {"phase", phase}, {"position", {at.x, at.y}}});
  }
  void Gyroscope(float x, float y, float z) {
    _pending.push_back({{"t", 0}, {"sensor", "gyroscope"}, {"value", {x, y, z}}});
  }
  // The fingers given since the last step reach the game in this frame.
  void Step(int frames = 1) {
    input().SetScript(engine::InputScript::Parse(_pending, "test"));
    _pending = engine::Json::array();
    Frames(frames);
  }
  Vector2 look() { return inputs().look; }
  Vector2 move() { return inputs().move; }

 private:
  engine::Json _pending = engine::Json::array();
};

TEST(MobileControls, OneFingerOnTheStickMovesAndNeverLooks) {
  OnTouch m;
  ASSERT_TRUE(m.controls().gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(m.game().SensivityMultiplier, MobileControls::MOBILE_SENSITIVITY_MULTIPLIER);
  const Vector2 stick = m.Centre("Joystick");
  m.Finger(0, "began", stick);
  m.Step();
  m.Finger(0, "moved", stick + Vector2{0, 400});
  m.Step();
  EXPECT_FLOAT_EQ(m.move().y, 1);
  EXPECT_FLOAT_EQ(m.move().x, 0);
  EXPECT_EQ(m.look(), Vector2::zero());
  m.Finger(0, "moved", stick + Vector2{0, 300});
  m.Step();
  EXPECT_EQ(m.look(), Vector2::zero()) << "the stick's finger never steers the view";
  m.Finger(0, "ended", stick);
  m.Step(2);
  EXPECT_EQ(m.move(), Vector2::zero());
}

TEST(MobileControls, ASingleFingerAnywhereElseTurnsTheViewByAThirdOfItsDrag) {
  for (const char* where : {"open screen", "FireButton"}) {
    SCOPED_TRACE(where);
    OnTouch m;
    const bool onFire = std::string(where) == "FireButton";
    const Vector2 at = onFire ? m.Centre("FireButton") : m.Open();
    m.Finger(0, "began", at);
    m.Step();
    m.Finger(0, "moved", at + Vector2{30, 12});
    m.Step();
    EXPECT_FLOAT_EQ(m.look().x, 0.33f * 30);
    EXPECT_FLOAT_EQ(m.look().y, -0.33f * 12) << "up and down inverted";
    EXPECT_EQ(m.inputs().fire1, onFire);
    // Two frames hold at least one physics step, which turns the view by the drag.
    m.Step(2);
    EXPECT_EQ(m.look(), Vector2::zero()) << "a finger at rest turns nothing";
    m.Finger(0, "ended", at + Vector2{30, 12});
    m.Step(2);
    EXPECT_FALSE(m.inputs().fire1);
  }
}

TEST(MobileControls, ASecondFingerLooksWhileTheStickMovesAndLiftingItStopsTheLook) {
  OnTouch m;
  const Vector2 stick = m.Centre("Joystick");
  m.Finger(0, "began", stick);
  m.Step();
  m.Finger(0, "moved", stick + Vector2{0, 400});
  m.Finger(1, "began", m.Open());
  m.Step();
  m.Finger(1, "moved", m.Open() + Vector2{-20, 0});
  m.Step();
  EXPECT_FLOAT_EQ(m.look().x, 0.33f * -20);
  EXPECT_FLOAT_EQ(m.move().y, 1);
  m.Finger(1, "ended", m.Open() + Vector2{-40, 0});
  m.Step(2);
  EXPECT_EQ(m.look(), Vector2::zero());
  EXPECT_FLOAT_EQ(m.move().y, 1) << "the stick is still pushed";
}

TEST(MobileControls, TwoFingersOnControlsKeepTheLastLookAndThreeOrNoneGiveNone) {
  struct Case {
    const char* name;
    std::vector<const char*> controls;
    bool kept;
  };
  const Case cases[] = {{"fire and aim", {"FireButton", "AimButton"}, true},
                        {"three fingers", {"FireButton", "AimButton", "ReloadButton"}, false},
                        {"none", {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnTouch m;
    for (std::size_t i = 0; i < c.controls.size(); ++i)
      m.Finger(static_cast<int>(i), "began", m.Centre(c.controls[i]));
    m.Step();
    // What mouse look (or the last drag) left: only two blocked fingers keep it.
    m.inputs().LookInput({4, 2});
    m.Step();
    EXPECT_EQ(m.look(), c.kept ? Vector2(4, 2) : Vector2::zero());
    m.inputs().LookInput({4, 2});
    m.Step();
    EXPECT_EQ(m.look(), c.kept ? Vector2(4, 2) : Vector2::zero()) << "rewritten every frame";
  }
}

TEST(MobileControls, TheSchemeFollowsTheSeatAndTheStickOnlyMovesOnFoot) {
  struct Case {
    int kind;
    bool driver;
    const char* scheme;
  };
  const Case cases[] = {{0, true, "JeepScheme"},       {0, false, "JeepPassengerScheme"},
                        {1, true, "TankScheme"},       {1, false, "TankScheme"},
                        {2, true, "HelicopterScheme"}, {2, false, "HelicopterPassengerScheme"}};
  OnTouch m;
  EXPECT_EQ(m.controls().currentScheme()->name(), "PlayerScheme");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scheme);
    m.match().OnPlayerVehicle.Raise(c.kind, c.driver, true);
    EXPECT_EQ(m.controls().currentScheme()->name(), c.scheme);
    EXPECT_FALSE(m.Find("PlayerScheme")->activeSelf());
    m.match().OnPlayerVehicle.Raise(c.kind, c.driver, false);
    EXPECT_EQ(m.controls().currentScheme()->name(), "PlayerScheme");
  }
  m.match().OnPlayerVehicle.Raise(1, true, true);
  m.match().OnPlayerVehicle.Raise(7, true, true);
  EXPECT_EQ(m.controls().currentScheme()->name(), "TankScheme")
      << "an unknown kind changes nothing";
}

TEST(MobileControls, EnteringATankSwapsToItsSchemeAndLeavingBringsTheStickBack) {
  OnTouch m;
  m.world->types().Register<SeatReporting>();
  engine::GameObject& object = m.world->CreateGameObject("Tank");
  auto& tank = object.AddComponent<SeatReporting>();
  tank.Initialize();
  Character& player = *m.match().Player.get();
  m.controls().ShowVehicleSitDownButton();
  m.Frames(1);
  // The sit-down button raises the car action; the seat is the vehicle's to give.
  bool pressed = false;
  m.inputs().OnCarPress.Add([&] { pressed = true; });
  const Vector2 enter = m.Centre("SitDownButton");
  m.Finger(0, "began", enter);
  m.Step();
  EXPECT_TRUE(pressed);
  m.Finger(0, "ended", enter);
  m.Step();
  tank.SitDown(player);
  EXPECT_EQ(m.controls().currentScheme()->name(), "TankScheme");

  const Vector2 forward = m.Centre("ForwardButton");
  m.Finger(0, "began", forward);
  m.Step(3);
  EXPECT_FLOAT_EQ(m.move().y, 1) << "the hidden stick no longer writes move";
  m.Finger(0, "ended", forward);
  m.Step(2);
  EXPECT_FLOAT_EQ(m.move().y, 0);

  tank.StandUp(player);
  EXPECT_EQ(m.controls().currentScheme()->name(), "PlayerScheme");
  const Vector2 stick = m.Centre("Joystick");
  m.Finger(0, "began", stick);
  m.Step();
  m.Finger(0, "moved", stick + Vector2{-400, 0});
  m.Step();
  EXPECT_FLOAT_EQ(m.move().x, -1);
}

TEST(MobileControls, TheGyroscopeTurnsTheViewOnlyInItsMode) {
  struct Case {
    int mode;
    bool aiming;
    bool turns;
  };
  const Case cases[] = {{Velmor::GameSettings::GyroOff, true, false},
                        {Velmor::GameSettings::GyroWhileAiming, false, false},
                        {Velmor::GameSettings::GyroWhileAiming, true, true},
                        {Velmor::GameSettings::GyroAlways, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.aiming ? ", aiming" : ""));
    OnTouch m(R"({"GameSettings":{"TouchControls":1,"GyroAiming":)" + std::to_string(c.mode) +
              "}}");
    m.game().WeaponData.IsAiming = c.aiming;
    // The phone turned to the right (about its own x axis, up in landscape).
    m.Gyroscope(-1, 0, 0);
    m.Step();
    if (c.turns)
      EXPECT_GT(m.look().x, 0);
    else
      EXPECT_EQ(m.look(), Vector2::zero());
  }
}

// Laid out in the editor from the settings panel: a finger drags the fire button up and to the
// left, larger makes it larger, done saves; the next start has it there.
TEST(MobileControls, AMovedAndResizedButtonTakesTouchesAtItsNewPlaceAfterARestart) {
  std::string stored;
  Vector2 oldCentre;
  {
    OnTouch m;
    oldCentre = m.Centre("FireButton");
    m.Escape();
    m.Press("PauseSettingsButton");
    m.Press("SettingsTouchButton");
    m.Press("TouchEditLayoutButton");
    m.Finger(0, "began", oldCentre);
    m.Step();
    m.Finger(0, "moved", oldCentre + Vector2{-150, 100});
    m.Step();
    m.Finger(0, "moved", oldCentre + Vector2{-300, 200});
    m.Step();
    EXPECT_FALSE(m.inputs().fire1) << "the editor takes the finger, not the button";
    m.Finger(0, "ended", oldCentre + Vector2{-300, 200});
    m.Step(2);
    m.Press("TouchLargerButton");
    m.Press("TouchLayoutDoneButton");
    const auto& layout = m.player().GameSettings.TouchLayout;
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(layout[0].Name, "FireButton");
    EXPECT_FLOAT_EQ(layout[0].Scale, 1.1f);
    stored = m.world->prefs().GetString("saveKey").value_or("");
  }
  OnTouch again(stored);
  const Vector2 moved = again.Centre("FireButton");
  // Where the finger left it, and a little up and left as it grew from its corner.
  EXPECT_NEAR(moved.x, oldCentre.x - 300, 10);
  EXPECT_NEAR(moved.y, oldCentre.y + 200, 10);
  again.Finger(0, "began", oldCentre);
  again.Step();
  EXPECT_FALSE(again.inputs().fire1) << "nothing is left at the old place";
  again.Finger(0, "ended", oldCentre);
  again.Finger(1, "began", moved + Vector2{85, 85});  // inside the larger button only
  again.Step();
  EXPECT_TRUE(again.inputs().fire1);
}

TEST(MobileControls, LeftHandsGetTheStickOnTheRight) {
  OnTouch m(R"({"GameSettings":{"TouchControls":1,"TouchLeftHanded":true}})");
  const float width = static_cast<float>(m.world->screen().width);
  EXPECT_GT(m.Centre("Joystick").x, width / 2);
  EXPECT_LT(m.Centre("FireButton").x, width / 2);
}

TEST(MobileControls, StayOutOfTheWayOfKeyboardAndMouse) {
  // No touch screen and no finger standing in: the automatic setting keeps them off.
  InMatch m;
  const auto& controls = m.Get<MobileControls>("MobileControls");
  EXPECT_FALSE(controls.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(m.game().SensivityMultiplier, 1) << "the mouse keeps its speed";
  m.inputs().LookInput({3, 1});
  m.Frames(1);
  EXPECT_EQ(m.inputs().look, Vector2(3, 1));
}

}  // namespace

namespace {

// Every scheme at a 16:9 and a 20:9 phone: each control at least 120 canvas units (over 9 mm on
// a 6-inch phone), the fire button and the stick 240, none over another or over the display's
// figures (the map button is the minimap's own frame), and all inside the 48-unit safe margin.
TEST(MobileControls, EverySchemeFitsThumbsAndLeavesTheDisplayClear) {
  OnTouch m;
  const char* figures[] = {"Health", "Weapon", "ScoreBar", "MiniMapFrame"};
  for (const auto& [width, height] : {std::pair{2400, 1080}, std::pair{1280, 720}}) {
    m.world->screen().width = width;
    m.world->screen().height = height;
    for (const auto& [kind, driver] :
         {std::pair{-1, true}, std::pair{0, true}, std::pair{0, false}, std::pair{1, true},
          std::pair{2, true}, std::pair{2, false}}) {
      m.match().OnPlayerVehicle.Raise(kind, driver, kind >= 0);
      m.controls().ShowVehicleSitDownButton();
      m.world->GetSubsystem<engine::UiSystem>()->RefreshAll();
      SCOPED_TRACE(testing::Message()
                   << width << "x" << height << " " << m.controls().currentScheme()->name());
      std::vector<const engine::RectTransform*> shown;
      for (engine::RectTransform* r : m.controls().Controls())
        if (r->gameObject().activeInHierarchy()) shown.push_back(r);
      ASSERT_GE(shown.size(), 4u);
      const float unit = m.controls().Controls().front()->pixelsPerUnit().x;
      const float margin = 48 * unit;
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const engine::Rect a = shown[i]->screenRect();
        const std::string& name = shown[i]->gameObject().name();
        const bool large = name == "Joystick" || name == "FireButton";
        EXPECT_GE(std::min(a.width, a.height) / unit, large ? 239.0f : 119.0f) << name;
        EXPECT_TRUE(a.x >= margin && a.y >= margin && a.x + a.width <= width - margin &&
                    a.y + a.height <= height - margin)
            << name << " inside the safe margin";
        for (std::size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(a.Overlaps(shown[j]->screenRect()))
              << name << " over " << shown[j]->gameObject().name();
        for (const char* figure : figures)
          if (name != "MapButton" || std::string(figure) != "MiniMapFrame") {
            EXPECT_FALSE(a.Overlaps(m.Get<engine::RectTransform>(figure).screenRect()))
                << name << " over " << figure;
          }
      }
    }
  }
}

}  // namespace
