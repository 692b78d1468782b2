#include "Source/Scripts/UI/MainMenuWarningPanel.h"

#include <memory>

#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "Source/Scripts/UI/Required.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"

void MainMenuWarningPanel::Start() {
  Required(_cancel, *this, "_cancel").onClick.Add(this, &MainMenuWarningPanel::OnButtonCancelClick);
  Required(_confirm, *this, "_confirm")
      .onClick.Add(this, &MainMenuWarningPanel::OnButtonConfirmClick);
}

void MainMenuWarningPanel::OnShow() {
  Velmor::Bootstrap::Require(world()).GetSystem<CursorStateSystem>().Unlock();
}

void MainMenuWarningPanel::OnButtonCancelClick() {
  HideElement();
  Required(_pausePanel, *this, "_pausePanel").ShowElement();
}

void MainMenuWarningPanel::OnButtonConfirmClick() {
  engine::World& w = world();
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(w);
  // The game has no advertising yet; say so once rather than at every abandoned match.
  if (!_adSkipLogged) {
    w.log().Info("MainMenuWarningPanel: no advertising manager, interstitial request skipped");
    _adSkipLogged = true;
  }
  HideElement();
  if (MatchManager* manager = MatchManager::Instance(w)) manager->optimization().Unsubscribe();
  Velmor::GameData& game = *bootstrap.GameData();
  game.MatchData->IsPaused = false;
  bootstrap.ChangeGameState(Velmor::GameStateID::Menu);
  bootstrap.GetSystem<SceneLoaderSystem>().LoadMenuScene();
  game.MatchData = std::make_shared<Velmor::MatchData>();
}
