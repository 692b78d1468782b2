// The heads-up display of a deployed player's match: what it shows from the match and the gun,
// when it listens, and the markers world objects put on its map views.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "InMatch.h"
#include "Source/Scripts/Game/Characters/Bot/Bot.h"
#include "Source/Scripts/Game/Characters/Player/Player.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "Source/Scripts/UI/AmmoPickedUpNotification.h"
#include "Source/Scripts/UI/GameUIScreen.h"
#include "Source/Scripts/UI/HitMarker.h"
#include "Source/Scripts/UI/MiniMapMarker.h"
#include "Source/Scripts/UI/PlayerStateBar.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "toolkit/ProgressBar.h"
#include "ui-extras/MiniMapView.h"

namespace {

using Velmor::GameStateID;
using Owner = Flagstock::FlagstockType;

// Ends in a slash because At appends a path relative to the display.
constexpr const char* kHud = "Game/UI/GameUIScreen/Content/Hud/";

// Takes "#RRGGBB": the pairs start at characters 1, 3 and 5. "#4CC36B" splits into 4C, C3 and 6B,
// that is 76, 195 and 107, each divided by 255; alpha is 1.
engine::Color Hex(const std::string& s) {
  float c[3];
  for (std::size_t i = 0; i < 3; ++i)
    c[i] = static_cast<float>(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
  return {c[0], c[1], c[2], 1};
}

// Reaches the display's parts by path where a name alone is ambiguous: "Count" occurs under the
// health, both point totals and the ammo notification, and a search by name would return the first
// of them.
struct Hud : InMatch {
  explicit Hud(const std::string& profile = "", const Edit& edit = {}) : InMatch(profile, edit) {}

  template <typename T>
  T& At(const std::string& path) {
    engine::GameObject* object = world->Find(kHud + path);
    if (!object) throw std::runtime_error("no object " + path);
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error(path + " has no such component");
    return *component;
  }
  engine::Text& health() { return At<engine::Text>("PlayerState/Health/Count"); }
  GameUIScreen& screen() { return Get<GameUIScreen>("GameUIScreen"); }
  Character& player() { return *match().Player.get(); }
  MiniMapView& miniMap() { return *screen().MiniMap.get(); }
  // A bare object where the player stands, moved by `offset`.
  engine::GameObject& Thing(const engine::Vector3& offset) {
    engine::GameObject& thing = world->CreateGameObject("Thing");
    thing.transform().SetPosition(player().transform().position() + offset);
    return thing;
  }
  // Returns once the spawning state is entered, so the callers can check what the display does
  // after it has closed.
  void Die() {
    player().SetHealth(0);
    ASSERT_TRUE(RunUntil(GameStateID::Spawning));
  }
};

TEST(GameUIScreen, HealthIsColouredByItsBandUnlessColoursAreOff) {
  Hud m;
  // Values on both sides of each edge: one colour from 60 up, a second from 30 to 59, a third
  // below 30.
  const std::vector<std::pair<int, engine::Color>> bands = {
      {100, Hex("#4CC36B")}, {60, Hex("#4CC36B")}, {59, Hex("#F2B531")},
      {30, Hex("#F2B531")},  {29, Hex("#E04A3A")}, {0, Hex("#E04A3A")}};
  PlayerStateBar& bar = m.Get<PlayerStateBar>("PlayerState");
  for (const auto& [count, colour] : bands) {
    // The bar is called directly, so the player's real health stays as it was and 0 kills nobody.
    bar.UpdateHealthCount(count);
    EXPECT_EQ(m.health().text(), std::to_string(count));
    EXPECT_EQ(m.health().color(), colour) << count;
  }

  Hud plain("", [](engine::Json& scene) {
    (*FindComponent(scene["objects"][0], "PlayerStateBar"))["_useColors"] = false;
  });
  // Taken before the first update; the counts that follow straddle both edges, so a colour change
  // at either one would show.
  const engine::Color before = plain.health().color();
  for (const int count : {60, 59, 30, 29}) {
    plain.Get<PlayerStateBar>("PlayerState").UpdateHealthCount(count);
    EXPECT_EQ(plain.health().text(), std::to_string(count));
    EXPECT_EQ(plain.health().color(), before) << count;
  }
}

// The display listens to the records while it is open, and only then: nothing said during the
// spawning screen reaches it, and it shows the new life's full health as soon as it opens.
TEST(GameUIScreen, ListensWhileOpenAndShowsTheNewLifeAtOnce) {
  Hud m;
  // Held while open: a closed screen's objects are inactive.
  engine::Text& health = m.health();
  HitMarker& marker = m.Get<HitMarker>("HitMarker");
  // Baselines rather than fixed numbers, since other objects may listen to the same events.
  // Closing the display must take exactly one listener from each.
  const std::size_t open = m.match().OnPlayerHealthChanged.ListenerCount();
  const std::size_t openWeapon = m.game().WeaponData.OnValueChanged.ListenerCount();
  m.player().SetHealth(45);
  EXPECT_EQ(health.text(), "45");
  m.game().WeaponData.OnValueChanged.Raise(7, 21);
  EXPECT_EQ(m.At<engine::Text>("PlayerState/Weapon/Ammo").text(), "7/21");

  m.Die();
  EXPECT_EQ(m.match().OnPlayerHealthChanged.ListenerCount(), open - 1);
  EXPECT_EQ(m.game().WeaponData.OnValueChanged.ListenerCount(), openWeapon - 1);
  m.match().OnPlayerHealthChanged.Raise(12);
  m.match().OnPlayerHitSomeone.Raise(m.Thing({0, 0, 10}));
  // The 0 was written by the death itself, while the display still listened. The 12 raised
  // afterwards must not replace it.
  EXPECT_EQ(health.text(), "0");
  EXPECT_FALSE(marker.IsShowed());

  m.Frames(60 * 6);  // the respawn countdown
  m.Press("DeployButton");
  ASSERT_EQ(m.state(), GameStateID::Game);
  // No health event is raised by the test after the deployment, so the text must have been
  // refreshed by the opening; otherwise the old 0 would still stand.
  EXPECT_EQ(health.text(), "100");
  EXPECT_EQ(m.match().OnPlayerHealthChanged.ListenerCount(), open);
}

TEST(GameUIScreen, ScoresAndPointsFollowTheMatch) {
  Hud m(R"({"LoadLevelSettings":{"botsCount":0,"victoryScore":40}})");
  m.match().SetBlueTeamKills(10);
  m.match().SetRedTeamKills(30);
  EXPECT_EQ(m.At<engine::Text>("ScoreBar/BlueScore").text(), "10/40");
  EXPECT_EQ(m.At<engine::Text>("ScoreBar/RedScore").text(), "30/40");
  // 10 of 40 fills 0.25 and 30 of 40 fills 0.75. Here 40 is both the victory score and the sum of
  // the two teams' kills.
  EXPECT_FLOAT_EQ(m.At<engine::UiImage>("ScoreBar/BlueBar/Fill").fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(m.At<engine::UiImage>("ScoreBar/RedBar/Fill").fillAmount(), 0.75f);
  // Compared with the match's own lists, so the test does not depend on how many points each team
  // holds at the start.
  EXPECT_EQ(m.At<engine::Text>("ScoreBar/BluePoints/Count").text(),
            std::to_string(m.match().BlueControlPoints.size()));
  EXPECT_EQ(m.At<engine::Text>("ScoreBar/RedPoints/Count").text(),
            std::to_string(m.match().RedControlPoints.size()));
}

TEST(GameUIScreen, TheMapActionShowsAndHidesTheLargeMap) {
  Hud m;
  engine::GameObject& map = m.screen().Map->gameObject();
  ASSERT_FALSE(map.activeSelf());
  // The same event both opens and closes the map, so each raise flips the state left by the one
  // before.
  m.inputs().OnMapPress.Raise();
  EXPECT_TRUE(map.activeSelf());
  m.inputs().OnMapPress.Raise();
  EXPECT_FALSE(map.activeSelf());
}

// Looking through a sniper's scope, its reticle marks the aim: the crosshair goes while the
// scope is open and comes back when it closes, also after a life that ended scoped.
TEST(GameUIScreen, TheCrosshairIsHiddenWhileAScopeIsOpen) {
  // The test needs a gun with a scope: the stored profile selects it in Weapons and marks item 13
  // as unlocked.
  Hud m(R"({"LoadLevelSettings":{"botsCount":0},"Weapons":[2,0,0,0],
           "UnlockableItemsData":[{"Id":13,"RewardsCount":3,"IsUnlocked":true}]})");
  const engine::GameObject& crosshair = *m.world->Find(std::string(kHud) + "Crosshair");
  ASSERT_TRUE(crosshair.activeInHierarchy());
  m.inputs().Fire2Input(true);
  m.Frames(2);
  // Asserted first, so that a crosshair that is merely missing cannot pass for one hidden by
  // aiming.
  ASSERT_TRUE(m.game().WeaponData.IsAiming);
  EXPECT_FALSE(crosshair.activeInHierarchy());
  m.inputs().Fire2Input(false);
  m.Frames(2);
  EXPECT_TRUE(crosshair.activeInHierarchy());

  m.inputs().Fire2Input(true);
  m.Frames(2);
  // No frame runs between this release and the death, so the scope gets no frame in which to close
  // beforehand. The release also keeps the button from being held into the next life.
  m.inputs().Fire2Input(false);
  m.Die();
  m.Frames(60 * 6);
  m.Press("DeployButton");
  ASSERT_EQ(m.state(), GameStateID::Game);
  // Checks the whole hierarchy, so the display must be open again as well as the crosshair
  // switched on.
  EXPECT_TRUE(crosshair.activeInHierarchy());
}

// A farther bot gets a larger mark, so that it still reads at a distance; it stays up a
// moment after the last hit.
TEST(HitMarker, ScalesWithTheTargetsDistanceAndFades) {
  Hud m;
  HitMarker& marker = m.Get<HitMarker>("HitMarker");
  const std::vector<std::pair<float, float>> scales = {{40, 0.35f},  {50, 0.35f}, {75, 0.5f},
                                                       {150, 0.65f}, {300, 0.8f}, {600, 1.0f}};
  // Each target stands exactly that far from the player along z. No frame runs between the hits,
  // so the scale must be set while the event is handled. 40 and 50 share 0.35, the smallest size
  // expected here.
  for (const auto& [distance, scale] : scales) {
    m.match().OnPlayerHitSomeone.Raise(m.Thing({0, 0, distance}));
    EXPECT_FLOAT_EQ(marker.transform().localScale().x, scale) << distance;
    EXPECT_FLOAT_EQ(marker.transform().localScale().y, scale) << distance;
  }
  EXPECT_TRUE(marker.IsShowed());
  // Half a second at 60 frames a second.
  m.Frames(30);
  EXPECT_FALSE(marker.IsShowed());
}

TEST(AmmoPickedUpNotification, ShowsTheRoundsForThreeSecondsFromTheLastPickUp) {
  Hud m;
  auto& note = m.Get<AmmoPickedUpNotification>("AmmoPickedUpNotification");
  m.game().WeaponData.OnPickedUpAmmo.Raise(30);
  EXPECT_TRUE(note.IsShowed());
  EXPECT_EQ(m.At<engine::Text>("AmmoPickedUpNotification/Count").text(), "30");
  // Two seconds, so the first notice is still up when the second arrives. The new count replaces
  // the old one: 12, not 42.
  m.Frames(120);
  m.game().WeaponData.OnPickedUpAmmo.Raise(12);
  EXPECT_EQ(m.At<engine::Text>("AmmoPickedUpNotification/Count").text(), "12");
  // 2.5 seconds after the second pick-up but 4.5 after the first, so a timer that was not
  // restarted would have hidden the notice. The 40 frames below bring it to about 3.2 seconds.
  m.Frames(150);
  EXPECT_TRUE(note.IsShowed()) << "the second pick-up restarted the three seconds";
  m.Frames(40);
  EXPECT_FALSE(note.IsShowed());
}

// The player is the minimap's centred dot until the death; a dying bot leaves the maps; a
// point's dot takes the colour of the flag that goes up.
TEST(MiniMapMarker, MarkersFollowLivesAndOwners) {
  Hud m(R"({"LoadLevelSettings":{"botsCount":4}})");
  m.Frames(2);
  ASSERT_NE(m.miniMap().centeredDot(), nullptr) << "the player's dot";

  // The loop keeps the last blue bot it meets; which one it is does not matter.
  Bot* blue = nullptr;
  for (Bot* bot : m.world->FindObjectsOfType<Bot>())
    if (bot->Data.isBlue) blue = bot;
  ASSERT_NE(blue, nullptr);
  for (MiniMapView* view : {m.screen().Map.get(), m.screen().MiniMap.get()})
    EXPECT_NE(view->DotOf(blue->gameObject()), nullptr);
  // The dots are looked up again without a frame in between, so both maps must drop the bot during
  // the call that kills it.
  blue->SetHealth(0);
  for (MiniMapView* view : {m.screen().Map.get(), m.screen().MiniMap.get()})
    EXPECT_EQ(view->DotOf(blue->gameObject()), nullptr) << "the fallen bot is off the maps";

  // Must not be red already: the wait below would end at once and the dot's colour would prove
  // nothing about a change of owner.
  ControlPoint* point = nullptr;
  for (ControlPoint* p : m.world->FindObjectsOfType<ControlPoint>())
    if (p->FlagColor() != Owner::Red) point = p;
  ASSERT_NE(point, nullptr);
  Flagstock& flag = *point->gameObject().GetComponentInChildren<Flagstock>();
  const MiniMapMarker* marker = flag.gameObject().GetComponentInChildren<MiniMapMarker>();
  ASSERT_NE(marker, nullptr);
  // The maps know a dot by the object that carries the marker, which is found below the flag, so
  // neither the point nor the flag is used as the key.
  const engine::GameObject& dotOwner = marker->gameObject();
  flag.SetSpeeds(50, 0.05f);
  flag.DownTheFlag(false);
  // Waits at most two seconds; the assertion after the loop tells a finished change from a
  // timeout.
  for (int i = 0; i < 120 && point->FlagColor() != Owner::Red; ++i)
    m.Frames(1);
  ASSERT_EQ(point->FlagColor(), Owner::Red);
  // The expected colour is read from the flag's material, so the dot is held to the asset and a
  // recoloured flag needs no edit here.
  const auto red = m.world->assets().Load<engine::Material>("materials/flag_red.material.json");
  const engine::Color expected = red->GetColor("_MainColor");
  for (MiniMapView* view : {m.screen().Map.get(), m.screen().MiniMap.get()}) {
    engine::RectTransform* dot = view->DotOf(dotOwner);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->GetComponent<engine::UiImage>()->color(), expected);
  }

  m.Die();
  // The minimap can still be reached although its screen has closed, because Get finds inactive
  // objects too.
  EXPECT_EQ(m.miniMap().centeredDot(), nullptr) << "the fallen player is off the minimap";
}

}  // namespace
