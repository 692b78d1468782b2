#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/LoadLevelSettings.h"
#include "framework/UIScreen.h"

// The screen of the Menu state: the six match-setup controls and the two map buttons. A map
// button stores the set-up, saves, and loads its map.
class MenuUIScreen : public Velmor::UIScreen {
  FLAGFALL_REFLECT(MenuUIScreen, Velmor::UIScreen, _saveLoadLevelSettings, _openMap1, _openMap2,
                   _assaultMode, _noVehicles, _victoryScore, _botsCount, _botTeamBalance,
                   _spawnTime)

 public:
  void Subscribe() override;
  void Open() override;

  void OnButtonMap1Click() { OpenMap(1); }
  void OnButtonMap2Click() { OpenMap(2); }
  void OnAssaultModeChanged(bool value) { _settings->assaultMode = value; }
  void OnNoVehiclesChanged(bool value) { _settings->noVehicles = value; }
  void OnVictoryScoreChanged(float value);
  void OnBotsCountChanged(float value);
  void OnBotTeamBalanceChanged(float value) { _settings->botTeamBalance = value; }
  void OnSpawnTimeChanged(float value);

  // The record the controls edit: the screen's own until Open takes the stored one.
  const Velmor::LoadLevelSettings& settings() const { return *_settings; }

 private:
  void OpenMap(int mapId);

  bool _saveLoadLevelSettings = false;
  engine::Ref<engine::Button> _openMap1;
  engine::Ref<engine::Button> _openMap2;
  engine::Ref<engine::Toggle> _assaultMode;
  engine::Ref<engine::Toggle> _noVehicles;
  engine::Ref<engine::Slider> _victoryScore;
  engine::Ref<engine::Slider> _botsCount;
  engine::Ref<engine::Slider> _botTeamBalance;
  engine::Ref<engine::Slider> _spawnTime;
  // Shared with the player's record once the screen uses it, so an edit is an edit of the
  // stored set-up itself rather than of a copy.
  std::shared_ptr<Velmor::LoadLevelSettings> _settings =
      std::make_shared<Velmor::LoadLevelSettings>();
};
