#include "Source/Scripts/UI/WeaponSelectableItem.h"

#include "framework/Bootstrap.h"
#include "framework/PlayerData.h"

namespace {

// Whether the weapon has a reserve capacity to raise: the guns do, thrown weapons do not,
// whatever their MaxAmmo says.
bool HasCapacity(engine::World& world, int weaponId) {
  const int place = weaponId - Source::Scripts::UI::UpgradableItem::kFirstWeaponId;
  const auto& capacities = Velmor::Bootstrap::Require(world).PlayerData()->WeaponsMaxAmmo;
  return place >= 0 && static_cast<std::size_t>(place) < capacities.size();
}

}  // namespace

void WeaponSelectableItem::Awake() {
  if (engine::Button* select = _select.get())
    select->onClick.Add(this, &WeaponSelectableItem::OnSelectClick);
}

void WeaponSelectableItem::OnDestroy() {
  if (engine::Button* select = _select.get())
    select->onClick.Remove(this, &WeaponSelectableItem::OnSelectClick);
  if (OrvessaStudio::UnlockableItem* unlockable = _unlockableItem.get())
    unlockable->OnUnlockItem.Remove(this, &WeaponSelectableItem::OnUnlock);
}

void WeaponSelectableItem::Initialize(const Velmor::WeaponInfo& weapon, int index) {
  if (engine::UiImage* image = _image.get()) {
    image->SetSprite(weapon.Icon);
    image->SetEnabled(static_cast<bool>(weapon.Icon));
  }
  if (engine::Text* name = _weaponName.get()) name->SetText(weapon.Name);
  _id = index;
  const bool upgradable = weapon.MaxAmmo > 0 && HasCapacity(world(), weapon.Id);
  OrvessaStudio::UnlockableItem* unlockable = _unlockableItem.get();
  if (unlockable) {
    unlockable->Initialize(weapon.Id, weapon.RewardsToUnlock, upgradable);
    unlockable->OnUnlockItem.Add(this, &WeaponSelectableItem::OnUnlock);
  }
  Source::Scripts::UI::UpgradableItem* upgrade = _upgradableItem.get();
  if (upgradable && upgrade) upgrade->Initialize(weapon.Id, weapon.UpgradeAmmoStep, weapon.MaxAmmo);
  // Without an upgrade the reserve is not shown at all (the template has it on).
  if (!upgradable && upgrade) upgrade->gameObject().SetActive(false);
  OnUnlock();
}

void WeaponSelectableItem::OnUnlock() {
  const OrvessaStudio::UnlockableItem* unlockable = _unlockableItem.get();
  if (engine::Button* select = _select.get())
    select->SetInteractable(!unlockable || unlockable->IsUnlocked());
}

void WeaponSelectableItem::OnSelectClick() {
  // The button does not react while locked; this is the same rule for a press made in code.
  const OrvessaStudio::UnlockableItem* unlockable = _unlockableItem.get();
  if (unlockable && !unlockable->IsUnlocked()) return;
  OnSelect.Raise(_id);
}

void WeaponSelectableItem::SetChosen(bool chosen) {
  if (engine::GameObject* mark = _chosen.get()) mark->SetActive(chosen);
}

bool WeaponSelectableItem::chosen() const {
  const engine::GameObject* mark = _chosen.get();
  return mark && mark->activeSelf();
}
