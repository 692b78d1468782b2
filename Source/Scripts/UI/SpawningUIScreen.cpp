#include "Source/Scripts/UI/SpawningUIScreen.h"

#include "Source/Scripts/AdsManager.h"
#include "Source/Scripts/Game/MatchManager.h"
#include "Source/Scripts/Systems/CursorStateSystem.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"

void SpawningUIScreen::Subscribe() {
  if (engine::Button* deploy = _deploy.get())
    deploy->onClick.Add(this, &SpawningUIScreen::OnButtonDeployClick);
  for (const auto& preview : _weaponPreviews)
    if (SelectedWeaponPreviewItem* item = preview.get())
      item->OnWeaponClick.Add(this, &SpawningUIScreen::OnWeaponClick);
  if (AdsManager* ads = AdsManager::Instance(world())) {
    ads->OnInterstitialClose.Add(this, &SpawningUIScreen::OnAdComplete);
    _ads = ads;
  }
}

void SpawningUIScreen::OnDestroy() {
  if (AdsManager* ads = _ads.get())
    ads->OnInterstitialClose.Remove(this, &SpawningUIScreen::OnAdComplete);
  for (const auto& preview : _weaponPreviews)
    if (SelectedWeaponPreviewItem* item = preview.get())
      item->OnWeaponClick.Remove(this, &SpawningUIScreen::OnWeaponClick);
}

void SpawningUIScreen::Open() {
  UIScreen::Open();
  Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  bootstrap.GetSystem<CursorStateSystem>().Unlock();
  if (_countdown) StopCoroutine(_countdown);
  _countdown = {};
  // A list left open at the last visit is closed: the screen opens on the loadout.
  if (SelectWeaponUIPanel* list = selectWeapon.get(); list && list->IsShowed()) list->HideElement();
  PreviewWeaponsUIPanel* preview = _previewWeapon.get();
  if (bootstrap.GameData()->MatchData->MatchStarted) {
    if (preview) preview->HideElement();
    _countdown = StartCoroutine(Countdown());
  } else {
    if (preview) preview->ShowElement();
    SetCaption(kDeployCaption);
    SetDeployable(true);
  }
}

void SpawningUIScreen::Close() {
  if (_countdown) StopCoroutine(_countdown);
  _countdown = {};
  // Its entries go with it rather than wait, hidden, for the next visit.
  if (SelectWeaponUIPanel* list = selectWeapon.get(); list && list->IsShowed()) list->HideElement();
  UIScreen::Close();
}

engine::Routine SpawningUIScreen::Countdown() {
  SetDeployable(false);
  for (int left = kRespawnSeconds; left > 0; --left) {
    SetCaption("Wait for " + std::to_string(left));
    if (left == kAdvertisementAt) _interstitial.Show(world());
    co_await engine::WaitForSeconds{1};
  }
  SetCaption(kDeployCaption);
  SetDeployable(true);
  // Also when no interstitial was shown (none loaded, advertising off).
  ShowPreview();
  _countdown = {};
}

void SpawningUIScreen::ShowPreview() {
  if (const SelectWeaponUIPanel* list = selectWeapon.get(); list && list->IsShowed()) return;
  if (PreviewWeaponsUIPanel* preview = _previewWeapon.get(); preview && !preview->IsShowed())
    preview->ShowElement();
}

void SpawningUIScreen::OnAdComplete() {
  // Interstitials close elsewhere too (a result screen, leaving a match).
  if (screen && screen->activeSelf()) ShowPreview();
}

void SpawningUIScreen::OnWeaponClick(SelectedWeaponPreviewItem::WeaponType type) {
  if (PreviewWeaponsUIPanel* preview = _previewWeapon.get()) preview->HideElement();
  SelectWeaponUIPanel* list = selectWeapon.get();
  if (!list) return;
  list->WeaponType = type;
  list->ShowElement();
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
  const bool started = match.MatchStarted;
  manager->OnDeploy();
  if (!started)
    if (ControlPointsBar* bar = _controlPointsBar.get()) bar->Initialize();
  bootstrap.ChangeGameState(Velmor::GameStateID::Game);
}

void SpawningUIScreen::SetWeapons(const std::array<Velmor::WeaponInfo, 4>& weapons) {
  _weapons = weapons;
  for (std::size_t i = 0; i < _weaponPreviews.size() && i < weapons.size(); ++i)
    if (SelectedWeaponPreviewItem* preview = _weaponPreviews[i].get())
      preview->SetWeapon(weapons[i]);
}

void SpawningUIScreen::OnWeaponChanged() {
  if (SelectWeaponUIPanel* list = selectWeapon.get()) list->HideElement();
  if (PreviewWeaponsUIPanel* preview = _previewWeapon.get()) preview->ShowElement();
}
