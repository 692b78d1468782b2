#include <gtest/gtest.h>

#include "BootWorld.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/UI/MainMenuWarningPanel.h"
#include "Source/Scripts/UI/PauseUIPanel.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "input/HolvaneInputs.h"

namespace {

using Velmor::GameStateID;

// A match on map 1 with the player deployed, as a person gets there: map button, deploy.
struct InMatch : BootWorld {
  InMatch() {
    Press("Map1Button");
    EXPECT_TRUE(RunUntil(GameStateID::Spawning));
    Press("DeployButton");
    EXPECT_EQ(state(), GameStateID::Game);
  }
  Velmor::MatchData& match() { return *game().MatchData; }
  HolvaneInputs& inputs() { return *HolvaneInputs::Instance(*world); }
  void Escape() {
    inputs().EscInput(true);
    Frames(1);
  }
  PauseUIPanel& pause() { return Get<PauseUIPanel>("PausePanel"); }
  MainMenuWarningPanel& warning() { return Get<MainMenuWarningPanel>("MainMenuWarningPanel"); }
};

TEST(PauseUIPanel, ThePauseActionOpensAndClosesItAndContinueEndsThePause) {
  InMatch m;
  ASSERT_FALSE(m.pause().IsShowed());
  m.Escape();
  EXPECT_TRUE(m.pause().IsShowed());
  EXPECT_TRUE(m.match().IsPaused);
  m.Escape();
  EXPECT_FALSE(m.pause().IsShowed());
  EXPECT_FALSE(m.match().IsPaused);

  m.Escape();
  EXPECT_FALSE(m.Get<engine::Button>("PauseSettingsButton").interactable())
      << "no settings panel to open yet";
  m.Press("PauseContinueButton");
  EXPECT_FALSE(m.pause().IsShowed());
  EXPECT_FALSE(m.match().IsPaused);
}

TEST(MainMenuWarningPanel, CancelGoesBackToThePauseAndConfirmLeavesForAFreshMenu) {
  InMatch m;
  engine::LogCapture log(m.world->log());
  m.Escape();
  m.Press("PauseMainMenuButton");
  EXPECT_TRUE(m.warning().IsShowed());
  EXPECT_FALSE(m.pause().IsShowed());
  EXPECT_TRUE(m.match().IsPaused) << "asking keeps the match paused";
  m.Press("WarningCancelButton");
  EXPECT_FALSE(m.warning().IsShowed());
  EXPECT_TRUE(m.pause().IsShowed());

  m.Press("PauseMainMenuButton");
  const std::shared_ptr<Velmor::MatchData> left = m.game().MatchData;
  ASSERT_TRUE(left->MatchStarted);
  MatchManager* manager = MatchManager::Instance(*m.world);
  ASSERT_TRUE(manager && manager->optimization().subscribed());
  int loaded = -1;
  m.world->sceneLoaded.Add([&](engine::Scene& scene) { loaded = scene.buildIndex(); });
  m.Click("WarningConfirmButton");
  EXPECT_FALSE(manager->optimization().subscribed()) << "the map's settings hook is let go";
  EXPECT_EQ(m.state(), GameStateID::Menu);
  EXPECT_FALSE(left->IsPaused);
  EXPECT_NE(m.game().MatchData, left);
  EXPECT_FALSE(m.game().MatchData->MatchStarted);
  EXPECT_FALSE(m.game().MatchData->IsPaused);
  EXPECT_TRUE(log.Contains("interstitial request skipped"));

  // The menu scene replaces the map on a later frame, and the menu takes presses again.
  m.Frames(2);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(MatchManager::Instance(*m.world), nullptr);
  m.Press("Map2Button");
  EXPECT_TRUE(m.RunUntil(GameStateID::Spawning));
}

}  // namespace
