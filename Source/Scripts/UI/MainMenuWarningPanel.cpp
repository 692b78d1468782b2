/*
 * Frees the cursor when the panel is shown, so that its buttons can be clicked, and handles the
 * choice. Cancel swaps this panel for the pause panel; confirm asks for the interstitial, hides
 * the panel and then leaves the match.
 */
#include "Source/Scripts/UI/MainMenuWarningPanel.h"

#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "Source/Scripts/UI/Required.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"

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
  // The request returns at once, so leaving the match does not wait for it.
  _interstitial.Show(w);
  HideElement();
  Velmor::Bootstrap::Require(w).GetSystem<SceneLoaderSystem>().LeaveMatch();
}
