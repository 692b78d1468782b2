#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "toolkit/UIElement.h"

class HolvaneInputs;

// The in-match pause: the pause action opens and closes it; continue, settings and main menu.
// It only marks the match paused, which stops the player's weapons and vehicle controls;
// time and the bots run on.
class PauseUIPanel : public OrvessaStudio::UIElement {
  FLAGFALL_REFLECT(PauseUIPanel, OrvessaStudio::UIElement, _continue, _settings, _mainMenu,
                   _settingsPanel, _mainMenuWarningPanel)

 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnEscClick();
  void OnButtonContinueClick();
  void OnButtonSettingsClick();
  void OnButtonMainMenuClick();

 protected:
  void OnShow() override;
  void OnHide() override {}

 private:
  engine::Ref<engine::Button> _continue;
  engine::Ref<engine::Button> _settings;
  engine::Ref<engine::Button> _mainMenu;
  engine::Ref<OrvessaStudio::UIElement> _settingsPanel;
  engine::Ref<OrvessaStudio::UIElement> _mainMenuWarningPanel;
  // The input state listened to: it belongs to the map, which may be gone by the time the
  // panel is disabled.
  engine::Ref<HolvaneInputs> _inputs;
};
