/*
 * Offers a rewarded advertisement for more ammunition and raises the saved capacity when the
 * reward arrives. Initialize must come first, as it sets the place that both the capacity lookup
 * and the reward id depend on. A press only asks for the advertisement; the capacity changes
 * later, in the OnReward handler.
 */
#include "Source/Scripts/UI/UpgradableItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "Source/Scripts/AdsManager.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"

namespace Source::Scripts::UI {

void UpgradableItem::Initialize(int weaponId, int upgradeStep, int maxAmmo) {
  // Kept as a place in WeaponsMaxAmmo, not as the weapon's id: weapon 13 becomes place 2, with
  // reward id 102.
  _weaponId = weaponId - kFirstWeaponId;
  _upgradeStep = upgradeStep;
  _maxAmmo = maxAmmo;
  Refresh();
  // Initialize may run again with new values, but the click handler is added once, so one press
  // asks for one advertisement.
  if (!_initialized)
    if (engine::Button* button = _button.get())
      button->onClick.Add(this, &UpgradableItem::TryToUpgradeItem);
  _initialized = true;
  Listen(isActiveAndEnabled());
}

void UpgradableItem::OnEnable() {
  if (_initialized) Listen(true);
}

void UpgradableItem::OnDisable() {
  Listen(false);
}

void UpgradableItem::OnDestroy() {
  Listen(false);
  if (engine::Button* button = _button.get())
    button->onClick.Remove(this, &UpgradableItem::TryToUpgradeItem);
}

void UpgradableItem::Listen(bool on) {
  // Dropping the old registration first means repeated calls never leave two, which would pay a
  // reward twice.
  if (AdsManager* old = _listeningTo.get())
    old->OnReward.Remove(this, &UpgradableItem::OnRewardedFinished);
  _listeningTo = nullptr;
  if (!on) return;
  if (AdsManager* ads = AdsManager::Instance(world())) {
    ads->OnReward.Add(this, &UpgradableItem::OnRewardedFinished);
    _listeningTo = ads;
  }
}

int* UpgradableItem::Capacity() {
  std::vector<int>& capacities = Velmor::Bootstrap::Require(world()).PlayerData()->WeaponsMaxAmmo;
  if (_weaponId < 0 || static_cast<std::size_t>(_weaponId) >= capacities.size()) return nullptr;
  return &capacities[static_cast<std::size_t>(_weaponId)];
}

void UpgradableItem::Refresh() {
  const int* capacity = Capacity();
  engine::Button* button = _button.get();
  if (engine::Text* current = _currentAmmo.get())
    current->SetText(capacity ? std::to_string(*capacity) : "");
  if (!button) return;
  // With a cap of 100 and a step of 10, a capacity of 95 still shows the button; the reward makes
  // it 105 and Refresh hides it.
  const bool upgradable = capacity && *capacity < _maxAmmo;
  button->gameObject().SetActive(upgradable);
  if (!upgradable) return;
  if (engine::Text* step = _upgradeAmmo.get()) step->SetText(fmt::format("+{}", _upgradeStep));
}

void UpgradableItem::TryToUpgradeItem() {
  if (AdsManager* ads = AdsManager::Instance(world()))
    ads->ShowRewarded(_weaponId + kRewardIdOffset);
}

void UpgradableItem::OnRewardedFinished(int id) {
  // Other items' rewards arrive through the same event.
  if (id != _weaponId + kRewardIdOffset) return;
  int* capacity = Capacity();
  if (!capacity) return;
  // No cap on the sum: the step that crosses the cap is paid in full.
  *capacity =
      static_cast<int>(std::min<std::int64_t>(std::int64_t{*capacity} + _upgradeStep, INT_MAX));
  Velmor::Bootstrap::Require(world()).SaveGame();
  Refresh();
}

}  // namespace Source::Scripts::UI
