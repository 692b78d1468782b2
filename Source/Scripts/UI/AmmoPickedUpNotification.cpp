/*
 * Shows the number of rounds just picked up and hides it after a delay. Start subscribes to the
 * game's ammunition event, OnPickedUpAmmo shows the note and starts the timer, and Finish ends it,
 * called by the timer or by OnDisable.
 */
#include "Source/Scripts/UI/AmmoPickedUpNotification.h"

#include <string>

#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"

void AmmoPickedUpNotification::Start() {
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  if (!bootstrap || !bootstrap->GameData()) return;
  _game = bootstrap->GameData();
  _game->WeaponData.OnPickedUpAmmo.Add(this, &AmmoPickedUpNotification::OnPickedUpAmmo);
}

void AmmoPickedUpNotification::OnDestroy() {
  // Null when Start found no game data and so never subscribed.
  if (_game)
    _game->WeaponData.OnPickedUpAmmo.Remove(this, &AmmoPickedUpNotification::OnPickedUpAmmo);
}

void AmmoPickedUpNotification::OnPickedUpAmmo(int count) {
  if (engine::Text* label = _text.get()) label->SetText(std::to_string(count));
  if (engine::Animator* animator = _animator.get()) animator->SetBool(kShowingParameter, true);
  ShowElement();
  // Otherwise a box at second 2 would have its note hidden at second 3 by the first timer, not at
  // second 5.
  StopAllCoroutines();
  StartCoroutine(HideLater());
}

engine::Routine AmmoPickedUpNotification::HideLater() {
  co_await engine::WaitForSeconds{kShownSeconds};
  Finish();
}

void AmmoPickedUpNotification::Finish() {
  if (engine::Animator* animator = _animator.get()) animator->SetBool(kShowingParameter, false);
  if (_canvasGroup) HideElement();
}

void AmmoPickedUpNotification::OnDisable() {
  // Closing the display stops the timer; without this the note would still be up when it
  // opens again.
  if (IsShowed()) Finish();
}
