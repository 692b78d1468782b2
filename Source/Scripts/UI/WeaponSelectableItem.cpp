#include "Source/Scripts/UI/WeaponSelectableItem.h"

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
  OrvessaStudio::UnlockableItem* unlockable = _unlockableItem.get();
  if (unlockable) {
    unlockable->Initialize(weapon.Id, weapon.RewardsToUnlock, weapon.MaxAmmo > 0);
    unlockable->OnUnlockItem.Add(this, &WeaponSelectableItem::OnUnlock);
  }
  if (weapon.MaxAmmo != 0)
    if (Source::Scripts::UI::UpgradableItem* upgrade = _upgradableItem.get())
      upgrade->Initialize(weapon.Id, weapon.UpgradeAmmoStep, weapon.MaxAmmo);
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
