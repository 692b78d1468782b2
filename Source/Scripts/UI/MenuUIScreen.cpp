/*
 * Lets the match-setup controls edit one settings record through _settings. That pointer starts at
 * the screen's own record; Open moves it to the stored one when _saveLoadLevelSettings is set, and
 * otherwise OpenMap does so when a map is chosen. OpenMap then saves, sets the map id and starts
 * the scene load.
 */
#include "Source/Scripts/UI/MenuUIScreen.h"

#include "Source/Scripts/Systems/SceneLoaderSystem.h"
#include "Source/Scripts/UI/Required.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"

namespace {

// The stored set-up itself, kept alive by the player's record.
std::shared_ptr<Velmor::LoadLevelSettings> StoredSettings(
    const std::shared_ptr<Velmor::PlayerData>& player) {
  // The aliasing constructor points at the settings inside the player's record but shares
  // ownership of the whole record, so the member is never deleted on its own.
  return {player, &player->LoadLevelSettings};
}

}  // namespace

void MenuUIScreen::Subscribe() {
  Required(_openMap1, *this, "_openMap1").onClick.Add(this, &MenuUIScreen::OnButtonMap1Click);
  Required(_openMap2, *this, "_openMap2").onClick.Add(this, &MenuUIScreen::OnButtonMap2Click);
  Required(_assaultMode, *this, "_assaultMode")
      .onValueChanged.Add(this, &MenuUIScreen::OnAssaultModeChanged);
  Required(_noVehicles, *this, "_noVehicles")
      .onValueChanged.Add(this, &MenuUIScreen::OnNoVehiclesChanged);
  Required(_victoryScore, *this, "_victoryScore")
      .onValueChanged.Add(this, &MenuUIScreen::OnVictoryScoreChanged);
  Required(_botsCount, *this, "_botsCount")
      .onValueChanged.Add(this, &MenuUIScreen::OnBotsCountChanged);
  Required(_botTeamBalance, *this, "_botTeamBalance")
      .onValueChanged.Add(this, &MenuUIScreen::OnBotTeamBalanceChanged);
  Required(_spawnTime, *this, "_spawnTime")
      .onValueChanged.Add(this, &MenuUIScreen::OnSpawnTimeChanged);
}

void MenuUIScreen::Open() {
  UIScreen::Open();
  // Without the flag the controls keep their own values and the stored set-up is not read here.
  if (!_saveLoadLevelSettings) return;
  // The switch comes before the controls are set because their handlers write through _settings,
  // which must already be the stored record.
  _settings = StoredSettings(Velmor::Bootstrap::Require(world()).PlayerData());
  // Each control's handler writes its (clamped, whole) value straight back into the record.
  _assaultMode->SetIsOn(_settings->assaultMode);
  _noVehicles->SetIsOn(_settings->noVehicles);
  _victoryScore->SetValue(static_cast<float>(_settings->victoryScore));
  _botsCount->SetValue(static_cast<float>(_settings->botsCount));
  _botTeamBalance->SetValue(_settings->botTeamBalance);
  _spawnTime->SetValue(static_cast<float>(_settings->spawnTime));
}

void MenuUIScreen::OnVictoryScoreChanged(float value) {
  // The cast drops the fraction: 49.9 is stored as 49.
  _settings->victoryScore = static_cast<int>(value);
}

void MenuUIScreen::OnBotsCountChanged(float value) {
  _settings->botsCount = static_cast<int>(value);
}

void MenuUIScreen::OnSpawnTimeChanged(float value) {
  _settings->spawnTime = static_cast<int>(value);
}

void MenuUIScreen::OpenMap(int mapId) {
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  const std::shared_ptr<Velmor::PlayerData>& player = bootstrap.PlayerData();
  // From here on the stored record is the one the screen edits.
  if (_settings.get() != &player->LoadLevelSettings) {
    // The values are copied before the pointer moves; the other way round, the set-up made on this
    // screen would be lost. When both pointers are already equal, the edits went straight into the
    // record and no copy is needed.
    player->LoadLevelSettings = *_settings;
    _settings = StoredSettings(player);
  }
  bootstrap.SaveGame();
  // Set before the load starts, since the loading screen picks its map name by this id.
  bootstrap.GameData()->MapId = mapId;
  bootstrap.GetSystem<SceneLoaderSystem>().LoadScene();
}
