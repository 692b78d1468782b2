/*
 * Decides when the player may deploy, and carries the deploy out. Open looks at MatchStarted:
 * before the match the button works at once, afterwards a coroutine locks it, counts down in its
 * caption and unlocks it. _countdown is set while that wait runs and is what deployReady reads, so
 * the paths that end the wait clear it. A deploy goes through MatchManager and then changes the
 * game state to Game.
 */
#include "Source/Scripts/UI/SpawningUIScreen.h"

#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"

void SpawningUIScreen::Subscribe() {
  if (engine::Button* deploy = _deploy.get())
    deploy->onClick.Add(this, &SpawningUIScreen::OnButtonDeployClick);
}

void SpawningUIScreen::Open() {
  UIScreen::Open();
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  bootstrap.GetSystem<CursorStateSystem>().Unlock();
  // Opening again during a wait stops the old countdown; two at once would both write the caption,
  // and the older would unlock the button early.
  if (_countdown) StopCoroutine(_countdown);
  _countdown = {};
  PreviewWeaponsUIPanel* preview = _previewWeapon.get();
  if (bootstrap.GameData()->MatchData->MatchStarted) {
    if (preview) preview->HideElement();
    _countdown = StartCoroutine(Countdown());
  } else {
    if (preview) preview->ShowElement();
    // Caption and button are both set again, since an interrupted countdown leaves its own caption
    // and a locked button behind.
    SetCaption(kDeployCaption);
    SetDeployable(true);
  }
}

void SpawningUIScreen::Close() {
  // A countdown left running would unlock the button and show the loadout after the screen has
  // closed.
  if (_countdown) StopCoroutine(_countdown);
  _countdown = {};
  UIScreen::Close();
}

engine::Routine SpawningUIScreen::Countdown() {
  SetDeployable(false);
  // Shows 5, 4, 3, 2 and 1 for a second each; the advertisement is asked for as the 2 appears,
  // about three seconds into the wait.
  for (int left = kRespawnSeconds; left > 0; --left) {
    SetCaption("Wait for " + std::to_string(left));
    if (left == kAdvertisementAt) _interstitial.Show(world());
    co_await engine::WaitForSeconds{1};
  }
  SetCaption(kDeployCaption);
  SetDeployable(true);
  // Nothing in the game answers the advertisement's close yet; the loadout comes back when
  // the player may deploy again.
  if (PreviewWeaponsUIPanel* preview = _previewWeapon.get()) preview->ShowElement();
  _countdown = {};
}

void SpawningUIScreen::SetCaption(const std::string& text) {
  if (engine::Text* caption = _deployText.get()) caption->SetText(text);
}

void SpawningUIScreen::SetDeployable(bool deployable) {
  if (engine::Button* deploy = _deploy.get()) deploy->SetInteractable(deployable);
}

void SpawningUIScreen::OnButtonDeployClick() {
  engine::World& w = world();
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(w);
  Velmor::MatchData& match = *bootstrap.GameData()->MatchData;
  MatchManager* manager = MatchManager::Instance(w);
  // There is nowhere to deploy while blue holds no point; the press waits for one.
  if (!manager || match.BlueControlPoints.empty() || !match.BlueControlPoints.front()) {
    w.log().Info("Deploy: blue holds no control point to deploy at");
    return;
  }
  // Taken before OnDeploy, so that a change it makes to the flag cannot hide that this deploy is
  // the match's first, the one that initialises the bar.
  const bool started = match.MatchStarted;
  manager->OnDeploy();
  if (!started)
    if (ControlPointsBar* bar = _controlPointsBar.get()) bar->Initialize();
  bootstrap.ChangeGameState(Velmor::GameStateID::Game);
}

void SpawningUIScreen::SetWeapons(const std::array<Velmor::WeaponInfo, 4>& weapons) {
  _weapons = weapons;
  for (std::size_t kind = 0; kind < weapons.size(); ++kind) {
    // The lists are filled separately from the four kinds and may be shorter; a kind without a
    // label or icon here is still kept in _weapons.
    if (kind < _weaponNames.size())
      if (engine::Text* name = _weaponNames[kind].get()) name->SetText(weapons[kind].Name);
    if (kind < _weaponIcons.size())
      if (engine::UiImage* icon = _weaponIcons[kind].get()) {
        // A row without an icon shows its name alone rather than a blank square.
        icon->SetSprite(weapons[kind].Icon);
        icon->SetEnabled(static_cast<bool>(weapons[kind].Icon));
      }
  }
}

void SpawningUIScreen::OnWeaponChanged() {}
