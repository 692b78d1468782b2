// The spawning screen pressed as a finger would: the spawn map's markers, deploying, the
// countdown after a death and the control-point bar.
#include <gtest/gtest.h>

#include <string_view>

#include "BootWorld.h"
#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/Game/Control Points/ControlPoint.h"
#include "Source/Scripts/Game/Control Points/Flagstock.h"
#include "Source/Scripts/UI/PreviewWeaponsUIPanel.h"
#include "Source/Scripts/UI/SpawnPointMarker.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "input/HolvaneInputs.h"

namespace {

using Velmor::GameStateID;
using Owner = Flagstock::FlagstockType;

// A colour as the scene writes it.
engine::Color Hex(std::string_view s) {
  float c[3];
  for (std::size_t i = 0; i < 3; ++i)
    c[i] = static_cast<float>(std::stoi(std::string(s.substr(1 + 2 * i, 2)), nullptr, 16)) / 255.0f;
  return {c[0], c[1], c[2], 1};
}
const engine::Color kBlue = Hex("#2F7BE0"), kRed = Hex("#E04A3A"), kNeutral = Hex("#E6E6E6");

// Map 1 on the spawning screen, with no bots to change anything but what a test changes.
struct OnSpawnMap : BootWorld {
  OnSpawnMap() : BootWorld(R"({"LoadLevelSettings":{"botsCount":0}})") {
    Press("Map1Button");
    EXPECT_TRUE(RunUntil(GameStateID::Spawning));
  }
  Velmor::MatchData& match() { return *game().MatchData; }

  ControlPoint& Point(int id) {
    for (ControlPoint* point : world->FindObjectsOfType<ControlPoint>())
      if (point->ControlPointId == id) return *point;
    throw std::runtime_error("no control point " + std::to_string(id));
  }
  // The point's flag comes down and goes up in that side's colour, as when its soldiers hold
  // the zone, only quicker.
  void Take(int id, Owner side) {
    ControlPoint& point = Point(id);
    Flagstock& flag = *point.gameObject().GetComponentInChildren<Flagstock>();
    flag.SetSpeeds(50, 0.05f);
    flag.DownTheFlag(side == Owner::Blue);
    for (int i = 0; i < 120 && point.FlagColor() != side; ++i)
      Frames(1);
    ASSERT_EQ(point.FlagColor(), side);
  }

  SpawnPointMarker& Marker(char letter) {
    return Get<SpawnPointMarker>(std::string("SpawnMarker") + letter);
  }
  engine::Color MarkerColor(char letter) {
    return Get<engine::UiImage>(std::string("SpawnMarker") + letter).color();
  }
  engine::Color BarColor(char letter) {
    return Get<engine::UiImage>(std::string("ControlPoint") + letter).color();
  }
  std::string Caption() {
    return Find("DeployButton")
        ->transform()
        .Find("Label")
        ->gameObject()
        .GetComponent<engine::Text>()
        ->text();
  }
  bool DeployOpen() { return Get<engine::Button>("DeployButton").IsInteractable(); }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  void KillPlayer() {
    Character& player = *match().Player;
    player.GetComponent<BodyPart>()->Hit(nullptr, {500, 500, 500, 500}, engine::Vector3::forward());
    ASSERT_EQ(state(), GameStateID::Spawning);
  }
  float DistanceToPlayer(int pointId) {
    return engine::Vector3::Distance(match().Player->transform().position(),
                                     Point(pointId).transform().position());
  }
};

TEST(SpawnMap, OnlyABlueMarkerIsChosenAndALostChoiceFallsBackToBluesFirstPoint) {
  OnSpawnMap m;
  EXPECT_EQ(m.MarkerColor('A'), kBlue);
  EXPECT_EQ(m.MarkerColor('C'), kNeutral);
  EXPECT_EQ(m.MarkerColor('E'), kRed);
  m.Press("SpawnMarkerE");
  m.Press("SpawnMarkerC");
  for (char letter : {'A', 'B', 'C', 'D', 'E'})
    EXPECT_FALSE(m.Marker(letter).selected()) << letter << ": red and neutral markers are inert";
  EXPECT_EQ(m.match().SelectedControlPointId, 0);

  // Blue takes B while the screen is up: its marker turns blue and can be chosen.
  m.Take(1, Owner::Blue);
  EXPECT_EQ(m.MarkerColor('B'), kBlue);
  m.Press("SpawnMarkerA");
  m.Press("SpawnMarkerB");
  EXPECT_EQ(m.match().SelectedControlPointId, 1);
  EXPECT_TRUE(m.Marker('B').selected());
  EXPECT_FALSE(m.Marker('A').selected()) << "one choice at a time";

  // Red takes it back: the mark goes and the spawn falls back to blue's first point.
  m.Take(1, Owner::Red);
  EXPECT_EQ(m.MarkerColor('B'), kRed);
  EXPECT_FALSE(m.Marker('B').selected());
  EXPECT_FALSE(m.Marker('A').selected()) << "the fall-back shows no mark";
  EXPECT_EQ(m.match().SelectedControlPointId, 0);
}

// The markers live as long as the game: a new match shows its own owners and no choice, not
// what the last one ended with.
TEST(SpawnMap, ANewMatchStartsFromItsOwnOwnersNotFromTheLastOnesEnd) {
  OnSpawnMap m;
  m.Take(1, Owner::Blue);
  m.Press("SpawnMarkerB");
  ASSERT_TRUE(m.Marker('B').selected());
  m.Press("DeployButton");
  HolvaneInputs::Instance(*m.world)->EscInput(true);
  m.Frames(1);
  m.Press("PauseMainMenuButton");
  m.Press("WarningConfirmButton");
  ASSERT_EQ(m.state(), GameStateID::Menu);
  m.Frames(2);
  m.Press("Map1Button");
  ASSERT_TRUE(m.RunUntil(GameStateID::Spawning));
  EXPECT_EQ(m.MarkerColor('B'), kNeutral);
  EXPECT_FALSE(m.Marker('B').selected());
  EXPECT_EQ(m.match().SelectedControlPointId, 0);
  m.Press("SpawnMarkerB");
  EXPECT_FALSE(m.Marker('B').selected()) << "neutral again, so inert";
}

TEST(SpawningUIScreen, DeployingWithoutAChoiceGoesToPointAOrElseToBluesFirstPoint) {
  const struct {
    const char* what;
    bool redHoldsA;
    int expected;
  } cases[] = {{"A is blue", false, 0}, {"A is lost", true, 2}};
  for (const auto& c : cases) {
    OnSpawnMap m;
    if (c.redHoldsA) {
      m.Take(2, Owner::Blue);
      m.Take(0, Owner::Red);
    }
    m.Press("DeployButton");
    ASSERT_EQ(m.state(), GameStateID::Game) << c.what;
    EXPECT_LT(m.DistanceToPlayer(c.expected), 15) << c.what;
  }
}

TEST(SpawningUIScreen, AfterEachDeathDeployWaitsFiveSecondsAndAnAdvertisementIsAskedForAtTwo) {
  OnSpawnMap m;
  auto& loadout = m.Get<PreviewWeaponsUIPanel>("Loadout");
  EXPECT_EQ(m.Caption(), "< SPAWN >");
  EXPECT_TRUE(m.DeployOpen());
  EXPECT_TRUE(loadout.IsShowed());
  m.Press("DeployButton");
  engine::LogCapture log(m.world->log());
  const char* asked = "Respawn countdown: no advertising manager";
  for (int life = 1; life <= 2; ++life) {
    SCOPED_TRACE("death " + std::to_string(life));
    m.KillPlayer();
    m.Seconds(0.5f);  // the middle of each second of the countdown
    EXPECT_FALSE(loadout.IsShowed());
    for (int left = 5; left >= 1; --left) {
      EXPECT_EQ(m.Caption(), "Wait for " + std::to_string(left));
      EXPECT_FALSE(m.DeployOpen());
      if (life == 1) {
        EXPECT_EQ(log.Contains(asked), left <= 2) << "asked at 2, once";
      }
      m.Press("DeployButton");
      EXPECT_EQ(m.state(), GameStateID::Spawning) << "locked";
      m.Seconds(1);
    }
    EXPECT_EQ(m.Caption(), "< SPAWN >");
    EXPECT_TRUE(m.DeployOpen());
    EXPECT_TRUE(loadout.IsShowed()) << "the loadout is back with the button";
    m.Press("DeployButton");
    ASSERT_EQ(m.state(), GameStateID::Game);
  }
}

TEST(ControlPointsBar, FromTheFirstDeployEachLetterShowsItsPointsOwner) {
  OnSpawnMap m;
  m.Press("DeployButton");
  const std::pair<char, engine::Color> start[] = {
      {'A', kBlue}, {'B', kNeutral}, {'C', kNeutral}, {'D', kNeutral}, {'E', kRed}};
  for (const auto& [letter, color] : start)
    EXPECT_EQ(m.BarColor(letter), color) << letter;
  m.Take(3, Owner::Blue);
  EXPECT_EQ(m.BarColor('D'), kBlue);
  m.Take(0, Owner::Red);
  EXPECT_EQ(m.BarColor('A'), kRed);
}

}  // namespace
