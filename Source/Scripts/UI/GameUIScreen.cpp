/*
 * Connects the match record, the weapon data and the map key to the display's widgets while the
 * screen is open. Open subscribes and then pushes health, scores and aiming once, so those widgets
 * need not wait for a first event; after that the handlers forward what they are told. Close
 * removes the subscriptions through the same pointers that Open stored. Marker calls go through
 * Views, whose fixed order decides which map view a slot of the returned images belongs to.
 */
#include "Source/Scripts/UI/GameUIScreen.h"

#include "Source/Scripts/Game/Characters/Character.h"
#include "Source/Scripts/UI/Required.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/MatchData.h"
#include "input/HolvaneInputs.h"

// An entry is null when its view is not set, so callers check each one before use.
std::array<MiniMapView*, 3> GameUIScreen::Views() const {
  return {Map.get(), MiniMap.get(), CarMiniMap.get()};
}

void GameUIScreen::Open() {
  UIScreen::Open();
  // Lets go of what an earlier Open took, so that opening again without a Close does not leave
  // handlers on the previous records.
  Unsubscribe();
  const Velmor::Bootstrap& bootstrap = Velmor::Bootstrap::Require(world());
  // Both records are held by shared ownership, so Unsubscribe reaches the very objects subscribed
  // to here, even if the bootstrap holds a different match record by then.
  _game = bootstrap.GameData();
  _match = _game->MatchData;
  _match->OnPlayerHitSomeone.Add(this, &GameUIScreen::OnPlayerHitSomeone);
  _match->OnPlayerHealthChanged.Add(this, &GameUIScreen::OnHealthChanged);
  _game->WeaponData.OnValueChanged.Add(this, &GameUIScreen::OnWeaponDataValueChanged);
  _game->WeaponData.OnSpriteChanged.Add(this, &GameUIScreen::OnWeaponSpriteChanged);
  _game->WeaponData.OnAimingChanged.Add(this, &GameUIScreen::OnAimingChanged);
  _match->OnValueChanged.Add(this, &GameUIScreen::OnMatchDataValueChanged);
  _match->OnFlagsValueChanged.Add(this, &GameUIScreen::OnFlagsValueChanged);
  // The inputs are optional: without them _inputs stays empty and Unsubscribe has nothing to
  // remove.
  if (HolvaneInputs* inputs = HolvaneInputs::Instance(world())) {
    inputs->OnMapPress.Add(this, &GameUIScreen::OnMapClick);
    _inputs = inputs;
  }

  // With no player yet, the health count is left as it was until OnPlayerHealthChanged fires.
  if (const Character* player = _match->Player.get())
    Required(_playerStateBar, *this, "_playerStateBar").UpdateHealthCount(player->health());
  Required(_matchProgressBar, *this, "_matchProgressBar").UpdateProgressBar();
  for (MiniMapView* view : Views())
    if (view) view->Initialize(_game->MapId);

  // A new life starts away from any flag; a raising cut short by the last death told a
  // display that was already closed.
  Required(_flagsBar, *this, "_flagsBar").HideElement();
  if (ControlPointsBar* points = _controlPointsBar.get()) points->Initialize();
  // The handler is called by hand so that the crosshair matches an aiming state set before this
  // Open.
  OnAimingChanged(_game->WeaponData.IsAiming);
  if (::MobileControls* controls = MobileControls.get()) controls->OnSubscribe();
}

void GameUIScreen::Close() {
  UIScreen::Close();
  Unsubscribe();
  if (::MobileControls* controls = MobileControls.get()) controls->OnUnsubscribe();
}

// May run twice in a row: the pointers are cleared at the end, so a second call finds nothing to
// remove. Each Add in Open needs its Remove here, or that handler would go on running after Close.
void GameUIScreen::Unsubscribe() {
  if (_match) {
    _match->OnPlayerHitSomeone.Remove(this, &GameUIScreen::OnPlayerHitSomeone);
    _match->OnPlayerHealthChanged.Remove(this, &GameUIScreen::OnHealthChanged);
    _match->OnValueChanged.Remove(this, &GameUIScreen::OnMatchDataValueChanged);
    _match->OnFlagsValueChanged.Remove(this, &GameUIScreen::OnFlagsValueChanged);
  }
  if (_game) {
    _game->WeaponData.OnValueChanged.Remove(this, &GameUIScreen::OnWeaponDataValueChanged);
    _game->WeaponData.OnSpriteChanged.Remove(this, &GameUIScreen::OnWeaponSpriteChanged);
    _game->WeaponData.OnAimingChanged.Remove(this, &GameUIScreen::OnAimingChanged);
  }
  if (HolvaneInputs* inputs = _inputs.get())
    inputs->OnMapPress.Remove(this, &GameUIScreen::OnMapClick);
  _match.reset();
  _game.reset();
  _inputs.Reset();
}

// A missing view leaves its slot empty and does not shift the others: without MiniMap, slots 0 and
// 2 are filled and slot 1 stays empty.
GameUIScreen::MarkerImages GameUIScreen::ShowMarker(engine::GameObject& target, bool smallSize,
                                                    const std::string& text, const Icon& icon) {
  MarkerImages images;
  const auto views = Views();
  for (std::size_t i = 0; i < views.size(); ++i)
    if (views[i]) images[i] = views[i]->Follow(target, smallSize, text, icon);
  return images;
}

GameUIScreen::MarkerImages GameUIScreen::ShowMarkerCentered(engine::GameObject& target,
                                                            bool smallSize, const Icon& icon) {
  MarkerImages images;
  const auto views = Views();
  for (std::size_t i = 0; i < views.size(); ++i)
    if (views[i]) images[i] = views[i]->FollowCentered(target, smallSize, icon);
  return images;
}

void GameUIScreen::HideMarker(const engine::GameObject& target) {
  for (MiniMapView* view : Views())
    if (view) view->ClearMarker(target);
}

void GameUIScreen::HideMarkers() {
  for (MiniMapView* view : Views())
    if (view) view->ClearMarkers();
}

void GameUIScreen::OnMapClick() {
  if (MiniMapView* map = Map.get()) map->gameObject().SetActive(!map->gameObject().activeSelf());
}

void GameUIScreen::OnPlayerHitSomeone(engine::GameObject& target) {
  Required(_hitMarker, *this, "_hitMarker").Show(target);
}

void GameUIScreen::OnHealthChanged(int count) {
  Required(_playerStateBar, *this, "_playerStateBar").UpdateHealthCount(count);
}

void GameUIScreen::OnWeaponDataValueChanged(int ammo, int totalAmmo) {
  Required(_playerStateBar, *this, "_playerStateBar").UpdateAmmoCounts(ammo, totalAmmo);
}

void GameUIScreen::OnWeaponSpriteChanged(const Icon& icon) {
  Required(_playerStateBar, *this, "_playerStateBar").SetWeaponIcon(icon);
}

void GameUIScreen::OnMatchDataValueChanged() {
  Required(_matchProgressBar, *this, "_matchProgressBar").UpdateProgressBar();
}

void GameUIScreen::OnFlagsValueChanged(bool value) {
  FlagsBar& bar = Required(_flagsBar, *this, "_flagsBar");
  if (value)
    bar.ShowElement();
  else
    bar.HideElement();
}

void GameUIScreen::OnAimingChanged(bool isAiming) {
  if (engine::GameObject* crosshair = _crosshair.get()) crosshair->SetActive(!isAiming);
}
