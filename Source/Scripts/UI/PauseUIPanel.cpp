/*
 * Opens and closes the pause panel on the escape event and passes its buttons on to the settings
 * or main menu warning panels. Showing frees the cursor and marks the match paused; the continue
 * button is what undoes both. The match state is reached through the bootstrap, which must exist.
 */
#include "Source/Scripts/UI/PauseUIPanel.h"

#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "Source/Scripts/UI/Required.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "input/HolvaneInputs.h"

namespace {

Velmor::MatchData& Match(engine::World& world) {
  return *Velmor::Bootstrap::Require(world).GameData()->MatchData;
}

}  // namespace

void PauseUIPanel::Start() {
  Required(_continue, *this, "_continue").onClick.Add(this, &PauseUIPanel::OnButtonContinueClick);
  Required(_settings, *this, "_settings").onClick.Add(this, &PauseUIPanel::OnButtonSettingsClick);
  // Required has already thrown for an unset button, so _settings can be used directly below.
  Required(_mainMenu, *this, "_mainMenu").onClick.Add(this, &PauseUIPanel::OnButtonMainMenuClick);
  // Until there is a settings panel to open, its button shows that it cannot be used.
  if (!_settingsPanel) _settings->SetInteractable(false);
}

void PauseUIPanel::OnEnable() {
  // The input state lives in the map scene; without a map (the menu) there is nothing to hear.
  if (HolvaneInputs* inputs = HolvaneInputs::Instance(world())) {
    inputs->OnEscPress.Add(this, &PauseUIPanel::OnEscClick);
    // Remembered so that OnDisable removes the listener from the object it was added to.
    _inputs = inputs;
  }
}

void PauseUIPanel::OnDisable() {
  if (HolvaneInputs* inputs = _inputs.get())
    inputs->OnEscPress.Remove(this, &PauseUIPanel::OnEscClick);
  _inputs.Reset();
}

void PauseUIPanel::OnEscClick() {
  if (IsShowed())
    OnButtonContinueClick();
  else
    ShowElement();
}

void PauseUIPanel::OnShow() {
  Velmor::Bootstrap::Require(world()).GetSystem<CursorStateSystem>().Unlock();
  Match(world()).IsPaused = true;
}

// Locking and unpausing sit here, not in OnHide, so leaving for another panel through the other
// buttons keeps the match paused and the cursor free.
void PauseUIPanel::OnButtonContinueClick() {
  HideElement();
  Velmor::Bootstrap::Require(world()).GetSystem<CursorStateSystem>().Lock();
  Match(world()).IsPaused = false;
}

void PauseUIPanel::OnButtonSettingsClick() {
  if (OrvessaStudio::UIElement* settings = _settingsPanel.get()) {
    settings->ShowElement();
    HideElement();
  }
}

void PauseUIPanel::OnButtonMainMenuClick() {
  Required(_mainMenuWarningPanel, *this, "_mainMenuWarningPanel").ShowElement();
  HideElement();
}
