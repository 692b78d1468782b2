#pragma once

#include "Source/Scripts/UI/InterstitialRequest.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "toolkit/UIElement.h"

// Asks before a match is abandoned for the main menu: cancel goes back to the pause panel,
// confirm ends the match and returns to the menu with a fresh match record.
class MainMenuWarningPanel : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(MainMenuWarningPanel, OrvessaStudio::UIElement, _cancel, _confirm, _pausePanel)

 public:
  void Start() override;

  void OnButtonCancelClick();
  void OnButtonConfirmClick();

 protected:
  void OnShow() override;
  void OnHide() override {}

 private:
  engine::Ref<engine::Button> _cancel;
  engine::Ref<engine::Button> _confirm;
  engine::Ref<OrvessaStudio::UIElement> _pausePanel;
  InterstitialRequest _interstitial{"MainMenuWarningPanel"};
};
