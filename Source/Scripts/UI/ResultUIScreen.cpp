/*
 * Opening frees the cursor and starts a timed routine that requests the interstitial, leaves the
 * match and saves.
 */
#include "Source/Scripts/UI/ResultUIScreen.h"

#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"

void ResultUIScreen::Open() {
  UIScreen::Open();
  Velmor::Bootstrap::Require(world()).GetSystem<CursorStateSystem>().Unlock();
  // Opening again restarts the wait, so two routines never leave the match twice.
  if (_returning) StopCoroutine(_returning);
  _returning = StartCoroutine(ReturnToMenu());
}

engine::Routine ResultUIScreen::ReturnToMenu() {
  co_await engine::WaitForSeconds{kSecondsShown};
  // Past the wait, a new Open must not stop this routine.
  _returning = {};
  _interstitial.Show(world());
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  bootstrap.GetSystem<SceneLoaderSystem>().LeaveMatch();
  // Whatever the match changed in the player's record is kept, whatever happens next.
  bootstrap.SaveGame();
}
