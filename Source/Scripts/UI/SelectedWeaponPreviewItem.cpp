/*
 * Forwards clicks on a card's change button as OnWeaponClick with the card's kind, and copies a
 * weapon into the card to show its icon and name. The click handler added in Awake is removed in
 * OnDestroy if the button still exists.
 */
#include "Source/Scripts/UI/SelectedWeaponPreviewItem.h"

void SelectedWeaponPreviewItem::Awake() {
  if (engine::Button* change = _change.get())
    change->onClick.Add(this, &SelectedWeaponPreviewItem::OnChangeClick);
}

void SelectedWeaponPreviewItem::OnDestroy() {
  if (engine::Button* change = _change.get())
    change->onClick.Remove(this, &SelectedWeaponPreviewItem::OnChangeClick);
}

void SelectedWeaponPreviewItem::OnChangeClick() {
  OnWeaponClick.Raise(_type);
}

void SelectedWeaponPreviewItem::SetWeapon(const Velmor::WeaponInfo& weapon) {
  _weapon = weapon;
  if (engine::UiImage* image = _image.get()) {
    image->SetSprite(weapon.Icon);
    // A weapon without an icon shows its name alone rather than a blank square.
    image->SetEnabled(static_cast<bool>(weapon.Icon));
  }
  if (engine::Text* name = _name.get()) name->SetText(weapon.Name);
}
