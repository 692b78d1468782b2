// The screens around a match: the loading screen, and the win and lose screens that take the
// player back to the menu.
#include <gtest/gtest.h>

#include "BootWorld.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "input/HolvaneInputs.h"

namespace {

using Velmor::GameStateID;

std::string TextOf(BootWorld& boot, const std::string& name) {
  return boot.Get<engine::Text>(name).text();
}

// The frame count may differ from one opening to the next, so the bounds are checked over twenty
// openings.
TEST(LoadingUIScreen, ShowsTheChosenMapsNameAndItsBarFillsFromFiveInTwoToSevenFrames) {
  BootWorld boot;
  boot.Click("Map2Button");
  ASSERT_EQ(boot.state(), GameStateID::Loading);
  EXPECT_EQ(TextOf(boot, "MapName"), "SNOWFIELD");
  ASSERT_TRUE(boot.RunUntil(GameStateID::Spawning)) << "until the map has loaded";

  // The screen on its own, with no map to wait for, many times over.
  auto& bar = boot.Get<engine::Slider>("LoadingBar");
  for (int opening = 0; opening < 20; ++opening) {
    boot.bootstrap().ChangeGameState(GameStateID::Loading);
    // Each opening must put the bar back to 5, though the one before left it at 100.
    ASSERT_EQ(bar.value(), 5);
    int frames = 0;
    // The limit of ten frames turns a stalled bar into a failed check instead of an endless loop.
    while (bar.value() < 100 && frames < 10) {
      boot.Frames(1);
      ++frames;
      // The label drops the fraction, as the cast does: a bar at 47.9 reads 47%.
      EXPECT_EQ(TextOf(boot, "Percent"), std::to_string(static_cast<int>(bar.value())) + "%");
    }
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 7);
    EXPECT_EQ(bar.value(), 100);
  }
  // More frames must not push a full bar past 100.
  boot.Frames(3);
  EXPECT_EQ(bar.value(), 100);
  EXPECT_EQ(TextOf(boot, "Percent"), "100%");
}

// A deployed player's match on map 1 with no bots, decided as soon as a side has ten kills.
struct Deciding : BootWorld {
  Deciding() : BootWorld(R"({"LoadLevelSettings":{"botsCount":0,"victoryScore":10}})") {
    Press("Map1Button");
    EXPECT_TRUE(RunUntil(GameStateID::Spawning));
    Press("DeployButton");
    EXPECT_EQ(state(), GameStateID::Game);
  }
  // Counts sixty frames to the second. Adding a half rounds to the nearest frame, so a product
  // just under a whole number does not lose one: 2.9 seconds are 174 frames.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  // Ten kills equal the victory score set in the profile, and the state changes within the call,
  // with no frame needed.
  void Decide(bool blue) {
    Velmor::MatchData& match = *game().MatchData;
    if (blue)
      match.SetBlueTeamKills(10);
    else
      match.SetRedTeamKills(10);
  }
};

TEST(ResultScreens, ThreeSecondsAfterTheResultTheMenuIsBackWithAFreshMatchAndTheRecordSaved) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "lose");
    Deciding m;
    HolvaneInputs::Instance(*m.world)->EscInput(true);  // paused when the match is decided
    m.Frames(1);
    // Kept so that the finished match outlives its replacement and can be compared with it.
    const std::shared_ptr<Velmor::MatchData> finished = m.game().MatchData;
    ASSERT_TRUE(finished->IsPaused);
    m.player().Weapons[1] = 1;  // changed in the match, not yet saved
    m.Decide(win);
    const GameStateID result = win ? GameStateID::Win : GameStateID::Lose;
    ASSERT_EQ(m.state(), result);
    const char* screen = win ? "WinUIScreen" : "LoseUIScreen";
    EXPECT_TRUE(m.Find(screen)->transform().GetChild(0).gameObject().activeSelf());
    EXPECT_TRUE(m.world->GetSubsystem<engine::InputSystem>()->cursorVisible());
    const engine::Transform& score = *m.Find(screen)->transform().Find("Canvas/Score");
    const auto shown = [&](const char* label) {
      return score.Find(label)->gameObject().GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(shown(win ? "Blue/Kills" : "Red/Kills"), "10");
    EXPECT_EQ(shown(win ? "Red/Kills" : "Blue/Kills"), "0");
    // The same for a win and a loss, though blue has ten kills in one and none in the other, so
    // this figure does not follow the kills.
    EXPECT_EQ(shown("Blue/Points"), "1 point");

    int loaded = -1;
    m.world->sceneLoaded.Add([&](engine::Scene& scene) { loaded = scene.buildIndex(); });
    m.Seconds(2.9f);
    EXPECT_EQ(m.state(), result) << "still up";
    EXPECT_EQ(m.game().MatchData, finished);
    // 174 frames have passed and 12 more make 186, which steps over the 180 of three seconds.
    m.Seconds(0.2f);
    ASSERT_EQ(m.state(), GameStateID::Menu);
    EXPECT_FALSE(finished->IsPaused);
    EXPECT_NE(m.game().MatchData, finished);
    EXPECT_FALSE(m.game().MatchData->MatchStarted);
    EXPECT_EQ(m.game().MatchData->BlueTeamKills(), 0);
    EXPECT_EQ(m.Stored()["Weapons"][1], 1) << "saved on the way back";
    // The state is already the menu, but the scene is replaced only on the next frame.
    m.Frames(1);
    EXPECT_EQ(loaded, 1) << "the menu's empty scene replaced the map";
    EXPECT_EQ(MatchManager::Instance(*m.world), nullptr);
    EXPECT_TRUE(m.log->Contains("Result screen: no advertising manager"));

    // The next match starts from nothing.
    m.Press("Map1Button");
    ASSERT_TRUE(m.RunUntil(GameStateID::Spawning));
    EXPECT_FALSE(m.game().MatchData->MatchStarted);
    EXPECT_EQ(m.game().MatchData->RedTeamKills(), 0);
    EXPECT_EQ(m.game().MatchData->BlueControlPoints.size(), 1u);
  }
}

// Only time in focus counts towards the three seconds. One second before and 1.9 after make 2.9,
// so the result is still up, and the ten between add nothing. The last 0.2 passes the mark.
TEST(ResultScreens, InTheBackgroundTheReturnToTheMenuWaits) {
  Deciding m;
  m.Decide(true);
  m.Seconds(1);
  m.world->SetApplicationFocus(false);
  m.Seconds(10);
  EXPECT_EQ(m.state(), GameStateID::Win);
  m.world->SetApplicationFocus(true);
  m.Seconds(1.9f);
  EXPECT_EQ(m.state(), GameStateID::Win);
  m.Seconds(0.2f);
  EXPECT_EQ(m.state(), GameStateID::Menu);
}

}  // namespace
