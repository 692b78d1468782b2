/*
 * Plays a deployed match through its pause and leave panels, using the escape action and the
 * panels' own buttons. Pausing is followed in two places that have to agree: which panel is shown,
 * and the match's paused flag. Leaving swaps the match object at once, while the map's scene goes
 * only some frames later, so the checks come in that order.
 */
#include <gtest/gtest.h>

#include "InMatch.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/UI/MainMenuWarningPanel.h"
#include "Source/Scripts/UI/PauseUIPanel.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace {

using Velmor::GameStateID;

// The pause and leave-match panels of a deployed player's match.
struct Paused : InMatch {
  PauseUIPanel& pause() { return Get<PauseUIPanel>("PausePanel"); }
  MainMenuWarningPanel& warning() { return Get<MainMenuWarningPanel>("MainMenuWarningPanel"); }
};

TEST(PauseUIPanel, ThePauseActionOpensAndClosesItAndContinueEndsThePause) {
  Paused m;
  ASSERT_FALSE(m.pause().IsShowed());
  m.Escape();
  EXPECT_TRUE(m.pause().IsShowed());
  EXPECT_TRUE(m.match().IsPaused);
  m.Escape();
  EXPECT_FALSE(m.pause().IsShowed());
  EXPECT_FALSE(m.match().IsPaused);

  m.Escape();
  m.Press("PauseContinueButton");
  EXPECT_FALSE(m.pause().IsShowed());
  EXPECT_FALSE(m.match().IsPaused);
}

TEST(MainMenuWarningPanel, CancelGoesBackToThePauseAndConfirmLeavesForAFreshMenu) {
  Paused m;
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
  // Holding the old match keeps it alive after the game drops it, so its flag can still be read
  // and the new match cannot reuse its address.
  const std::shared_ptr<Velmor::MatchData> left = m.game().MatchData;
  ASSERT_TRUE(left->MatchStarted);
  // A plain pointer into the map's scene, usable only until the frames below replace that scene.
  MatchManager* manager = MatchManager::Instance(*m.world);
  ASSERT_TRUE(manager && manager->optimization().subscribed());
  int loaded = -1;
  // Starts at -1, so the 1 checked later proves that the menu scene loaded after this point.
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
  // With the map's scene gone its manager is no longer found, and the next map starts without it.
  EXPECT_EQ(MatchManager::Instance(*m.world), nullptr);
  m.Press("Map2Button");
  EXPECT_TRUE(m.RunUntil(GameStateID::Spawning));
}

}  // namespace
