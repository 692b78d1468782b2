// The player's input state fed by the game's action map: every action reaches its field, the
// four toggling actions raise their events once per press (and once per report of a release),
// and losing the focus lets go of everything without a word.
#include <gtest/gtest.h>

#include <memory>

#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/MatchTypes.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/World.h"
#include "framework/FrameworkTypes.h"
#include "input/HolvaneInputs.h"
#include "support/GameAssetsWorld.h"

namespace {

using engine::Vector2;

// A world with the player's input component in it. The input system is installed without devices,
// so the actions a test sees come from the entries it scripts. Both pointers refer to objects that
// live in the world, not to anything owned here.
struct Inputs : GameAssetsWorld {
  engine::InputSystem* system = nullptr;
  HolvaneInputs* input = nullptr;

  // PlayerInput gets its actions before HolvaneInputs joins it on the same object, and the closing
  // Frame() runs once with no script set. A test therefore starts with both components already
  // past their first frame.
  Inputs() {
    system = &engine::InstallInput(*world, {.devices = false});
    Velmor::RegisterFrameworkTypes(*world);
    RegisterBattlefieldTypes(*world);
    RegisterMatchTypes(*world);
    world->LoadSceneNow("scenes/empty.scene.json");
    engine::GameObject& object = world->CreateGameObject("PlayerInput");
    auto& player = object.AddComponent<engine::PlayerInput>();
    player.SetActions(
        {"input/PlayerInputActions.json",
         world->assets().Load<engine::InputActionAsset>("input/PlayerInputActions.json")});
    input = &object.AddComponent<HolvaneInputs>();
    Frame();
  }

  // Script entries due at the next frame.
  void Script(const char* entries) {
    // Every entry gets the same stamp, the unscaled time of now, so tests write only actions and
    // values, and a whole list lands together in the one frame that follows.
    const double now = world->time().unscaledTime;
    engine::Json json = engine::Json::parse(entries);
    for (auto& e : json)
      e["t"] = now;
    system->SetScript(engine::InputScript::Parse(json, "test"));
    Frame();
  }
  void Frame() { world->Frame(1.0f / 60.0f); }
};

TEST(HolvaneInputs, TheActionMapFeedsEveryHeldField) {
  Inputs in;
  HolvaneInputs& i = *in.input;
  EXPECT_EQ(HolvaneInputs::Instance(*in.world), &i);
  // Each action's name is paired with a pointer to the field it must drive, so one loop can read
  // whichever field belongs to the row.
  const struct {
    const char* action;
    bool HolvaneInputs::*field;
  } buttons[] = {
      {"Jump", &HolvaneInputs::jump},       {"Sprint", &HolvaneInputs::sprint},
      {"Fire1", &HolvaneInputs::fire1},     {"Fire2", &HolvaneInputs::fire2},
      {"Reload", &HolvaneInputs::reload},   {"Knife1", &HolvaneInputs::knife1},
      {"Knife2", &HolvaneInputs::knife2},   {"Grenade", &HolvaneInputs::grenade},
      {"Inspect", &HolvaneInputs::inspect},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.action);
    in.Script((std::string(R"([{"action": ")") + b.action + R"(", "value": 1}])").c_str());
    EXPECT_TRUE(i.*b.field);
    in.Script((std::string(R"([{"action": ")") + b.action + R"(", "value": 0}])").c_str());
    EXPECT_FALSE(i.*b.field) << "the release is heard: a held button does not stick";
  }
  // The two-axis values arrive as they are, neither clamped nor normalised: (0.5, -1) is longer
  // than 1 and (3, 2) much longer, yet both must match exactly.
  in.Script(R"([{"action": "Move", "value": [0.5, -1]}, {"action": "Look", "value": [3, 2]}])");
  EXPECT_EQ(i.move, (Vector2{0.5f, -1}));
  EXPECT_EQ(i.look, (Vector2{3, 2}));
}

TEST(HolvaneInputs, EachPressOfAToggleRaisesItsEventOnce) {
  Inputs in;
  HolvaneInputs& i = *in.input;
  int car = 0, slots = 0, esc = 0, map = 0;
  i.OnCarPress.Add([&] { ++car; });
  i.OnPressWeaponsButton.Add([&] { ++slots; });
  i.OnEscPress.Add([&] { ++esc; });
  i.OnMapPress.Add([&] { ++map; });
  // Two rounds of press and release must count 2 for each event. If the scripted releases raised
  // them as well, the counts would be 4.
  for (int press = 0; press < 2; ++press) {
    in.Script(R"([{"action": "Car", "value": 1}, {"action": "Esc", "value": 1},
                  {"action": "Map", "value": 1}, {"action": "Alpha2", "value": 1}])");
    in.Script(R"([{"action": "Car", "value": 0}, {"action": "Esc", "value": 0},
                  {"action": "Map", "value": 0}, {"action": "Alpha2", "value": 0}])");
  }
  EXPECT_EQ(car, 2);
  EXPECT_EQ(esc, 2) << "pause twice: open, then continue";
  EXPECT_EQ(map, 2);
  EXPECT_EQ(slots, 2);
}

// The handlers are called directly with a canceled context, past the action map. A handler stores
// the value, false for {0, 0}, and still raises its event.
TEST(HolvaneInputs, AReportedReleaseRaisesTheEventAsAPressDoes) {
  Inputs in;
  HolvaneInputs& i = *in.input;
  // The three Alpha handlers have fields of their own but share OnPressWeaponsButton, so that
  // event turns up in three rows.
  const struct {
    void (HolvaneInputs::*handler)(const engine::InputContext&);
    bool HolvaneInputs::*field;
    engine::Event<> HolvaneInputs::*event;
  } cases[] = {
      {&HolvaneInputs::OnCar, &HolvaneInputs::car, &HolvaneInputs::OnCarPress},
      {&HolvaneInputs::OnAlpha1, &HolvaneInputs::alpha1, &HolvaneInputs::OnPressWeaponsButton},
      {&HolvaneInputs::OnAlpha2, &HolvaneInputs::alpha2, &HolvaneInputs::OnPressWeaponsButton},
      {&HolvaneInputs::OnAlpha3, &HolvaneInputs::alpha3, &HolvaneInputs::OnPressWeaponsButton},
      {&HolvaneInputs::OnEsc, &HolvaneInputs::esc, &HolvaneInputs::OnEscPress},
      {&HolvaneInputs::OnMap, &HolvaneInputs::map, &HolvaneInputs::OnMapPress},
  };
  for (const auto& c : cases) {
    int raised = 0;
    bool storedFirst = true;
    // The listener captures locals of this pass by reference, so it has to be removed before the
    // pass ends. The next Alpha row raises the same event and would otherwise call a listener
    // whose variables are gone.
    const engine::EventToken token = (i.*c.event).Add([&] {
      ++raised;
      storedFirst = storedFirst && !(i.*c.field);  // the value is stored before the event
    });
    // Starting from true makes the false seen by the listener proof that the handler wrote the
    // field.
    i.*c.field = true;
    (i.*c.handler)(engine::InputContext{nullptr, engine::InputActionPhase::Canceled, {0, 0}});
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(storedFirst);
    EXPECT_FALSE(i.*c.field);
    (i.*c.event).Remove(token);
  }
}

TEST(HolvaneInputs, LosingTheFocusLetsGoOfEverythingAndRaisesNothing) {
  Inputs in;
  HolvaneInputs& i = *in.input;
  int events = 0;
  // One counter serves all four events, so a single raise of whichever event breaks the final
  // check for 0.
  for (auto* e : {&i.OnCarPress, &i.OnPressWeaponsButton, &i.OnEscPress, &i.OnMapPress})
    e->Add([&] { ++events; });
  in.Script(R"([{"action": "Fire1", "value": 1}, {"action": "Move", "value": [0, 1]},
                {"action": "Sprint", "value": 1}])");
  ASSERT_TRUE(i.fire1);
  // These two are set by hand because pressing them through the script would raise their events
  // and spoil the count. They also show that the release raises nothing: had it gone through the
  // handlers, each would have counted once.
  i.alpha2 = i.esc = true;
  in.Script(R"([{"focus": false}])");
  EXPECT_FALSE(i.fire1);
  EXPECT_FALSE(i.sprint);
  EXPECT_FALSE(i.alpha2);
  EXPECT_FALSE(i.esc);
  EXPECT_EQ(i.move, Vector2::zero());
  EXPECT_EQ(events, 0);
  // Gaining it back changes nothing.
  in.Script(R"([{"focus": true}])");
  EXPECT_FALSE(i.fire1);
}

}  // namespace
